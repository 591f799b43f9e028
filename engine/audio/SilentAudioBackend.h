#pragma once
// The headless backend: plays nothing, but keeps time like a mixer would, so a voice stops
// playing when its clip would have ended (at its pitch) and sources report it. It has a fixed
// number of voices; when all are busy a new sound takes the one-shot voice that started
// first, and is refused when every voice loops.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SilentAudioBackend : public AudioBackend {
 public:
  static constexpr int kDefaultVoices = 32;  // at most 65536

  explicit SilentAudioBackend(int voices = kDefaultVoices);

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  void Advance(double seconds) override;

  float MasterVolume() const { return masterVolume_; }
  int PlayingCount() const;
  // The settings of a playing voice, or null.
  const VoiceSettings* Settings(VoiceId voice) const;
  // Seconds of the clip played so far (wrapping for loops), or -1.
  double Position(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double position = 0;
    double length = 0;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  Voice* FreeOrStolen();

  // A voice id is a serial number (never reused, so the older voice has the smaller id)
  // above the voice's slot.
  static constexpr int kSlotBits = 16;
  static constexpr VoiceId kSlotMask = (VoiceId{1} << kSlotBits) - 1;

  std::vector<Voice> voices_;
  VoiceId nextSerial_ = 1;
  float masterVolume_ = 1;
  bool warnedFull_ = false;
};

}  // namespace Engine
