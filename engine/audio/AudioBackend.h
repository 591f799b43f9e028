#pragma once
// Where sound goes: the device (added with the window), nowhere (headless), or a record of
// the calls (tests). The audio system owns one and steps it once per frame.
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// A playing sound; 0 is none. Ids are never reused by one backend.
using VoiceId = uint64_t;

struct VoiceSettings {
  float volume = 1;  // [0, 1], before the master volume
  float pitch = 1;   // playback rate; 2 plays twice as fast, an octave up
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a loaded clip; 0 when it cannot play (no samples, no voice free).
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
  virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // False once the voice was stopped, taken for another sound, or reached the clip's end.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Once per frame, with the real seconds that passed.
  virtual void Advance(double seconds) = 0;
  // Sound reaches a device: only then are synthesised clips worth rendering.
  virtual bool Audible() const { return false; }
};

}  // namespace Engine
