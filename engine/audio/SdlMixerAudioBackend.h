#pragma once
// The sound device, through SDL2_mixer: one mixer channel per voice, overlapping one-shots,
// per-voice volume and the master volume in the mixer, pitch by resampling. Each voice is a
// mixer effect that reads its clip at the voice's rate (the clip's sample rate over the
// device's, times the pitch) and writes the device's 16-bit stereo frames; the channel plays
// a silent carrier until the effect reaches the clip's end, and the next Advance frees it.
// When every voice is busy a new sound takes the one-shot voice that started first, as the
// silent backend does. Main thread only; the audio thread reads nothing the main thread
// changes without the mixer's lock or an atomic.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SdlMixerAudioBackend final : public AudioBackend {
 public:
  struct Settings {
    int frequency = 44100;
    int voices = 32;          // mixer channels, 1 to 256
    int bufferFrames = 1024;  // the device's buffer: about 23 ms at 44100 Hz
  };

  // Opens the default sound device of SDL's audio driver (SDL_AUDIODRIVER picks another).
  // Null, with the reason, when no device opens or another backend holds it already.
  static std::unique_ptr<SdlMixerAudioBackend> Open(const Settings& settings, std::string& error);
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetMasterVolume(float volume) override;
  void Advance(double seconds) override;
  bool Audible() const override { return true; }

  // SDL's name of the audio driver in use ("pulseaudio", "alsa", "dummy").
  const std::string& DriverName() const;
  int Frequency() const;
  // The loudest sample of the last buffer mixed for the device, in [0, 1]: a level meter for
  // debug displays, and what shows that volumes reach the output.
  float OutputPeak() const;

 private:
  struct Device;
  explicit SdlMixerAudioBackend(std::unique_ptr<Device> device);
  std::unique_ptr<Device> device_;
};

}  // namespace Engine
