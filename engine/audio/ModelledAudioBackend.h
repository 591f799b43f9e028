#pragma once
// A sound device the game hears through a model, for runs that must repeat (recorded and
// replayed ones in the window). Every call goes to the device and to a silent backend, and
// every answer the game gets — the voice id, a refused sound, whether a voice still plays —
// is the silent one's, which keeps time by the engine's clock. The device's own answers come
// from its mixer thread (a voice ends when the mixer has played it) and differ from run to
// run; the model's are the same in the window and headless. What is heard is unchanged,
// except that a device voice whose model voice was stopped or taken stops too.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace Engine {

class ModelledAudioBackend final : public AudioBackend {
 public:
  explicit ModelledAudioBackend(std::unique_ptr<AudioBackend> device);

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override { return model_.IsPlaying(voice); }
  void SetMasterVolume(float volume) override;
  void Advance(double seconds) override;
  bool Audible() const override { return device_->Audible(); }

 private:
  struct Pair {
    VoiceId model = 0;  // 0: free
    VoiceId device = 0;
  };
  Pair* Find(VoiceId model);

  std::unique_ptr<AudioBackend> device_;
  SilentAudioBackend model_;
  std::vector<Pair> pairs_;  // one per model voice, made once
};

}  // namespace Engine
