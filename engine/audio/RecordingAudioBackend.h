#pragma once
// A silent backend that also records every call, for tests of code that plays sounds.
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

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetMasterVolume(float volume) override;

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> CallsOf(CallType type) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace Engine
