#pragma once
// A silent backend that also records every call, for tests of code that plays sounds. It can
// pretend to be a sound device (Audible), so tests see what the game does with one.
#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"

namespace Engine {

class RecordingAudioBackend : public SilentAudioBackend {
 public:
  enum class CallType { Play, Change, Stop, MasterVolume };
  struct Call {
    CallType type;
    VoiceId voice = 0;       // Play: the voice given, 0 when refused
    std::string clip;        // Play: the clip's name
    VoiceSettings settings;  // Play and Change
    float masterVolume = 0;  // MasterVolume
  };

  using SilentAudioBackend::SilentAudioBackend;
  RecordingAudioBackend(int voices, bool audible) : SilentAudioBackend(voices), audible_(audible) {}

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetMasterVolume(float volume) override;
  bool Audible() const override { return audible_; }

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> CallsOf(CallType type) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  bool audible_ = false;
};

}  // namespace Engine
