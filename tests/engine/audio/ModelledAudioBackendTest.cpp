#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ModelledAudioBackend.h"

using namespace Engine;

namespace {
// A device whose voices never end by themselves (its mixer is late), noting what it is told.
class LateDevice final : public AudioBackend {
 public:
  std::vector<VoiceId>* stopped;
  explicit LateDevice(std::vector<VoiceId>* s) : stopped(s) {}
  VoiceId Play(const std::shared_ptr<const AudioClip>&, const VoiceSettings&) override { return 1000 + next++; }
  void Change(VoiceId, const VoiceSettings&) override {}
  void Stop(VoiceId voice) override { stopped->push_back(voice); }
  bool IsPlaying(VoiceId) const override { return true; }
  void SetMasterVolume(float) override {}
  void Advance(double) override {}
  bool Audible() const override { return true; }
  VoiceId next = 0;
};
}  // namespace

// The game hears the model on the engine's clock, whatever the device's mixer says: a voice
// ends when its clip would; a voice the model takes for a new sound, or is told to stop, stops
// on the device too, while one that ended by itself is left to finish there.
TEST(ModelledAudioBackend, TheGameHearsTheModelAndTheDeviceFollowsIt) {
  std::vector<VoiceId> stopped;
  ModelledAudioBackend audio(std::make_unique<LateDevice>(&stopped));
  EXPECT_TRUE(audio.Audible());
  auto clip = AudioClip::Create("beep", std::vector<float>(100, 0.5f), 1, 1000);  // 0.1 s
  const VoiceId first = audio.Play(clip, {});
  audio.Advance(0.05);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.Advance(0.06);
  EXPECT_FALSE(audio.IsPlaying(first)) << "ended on the engine's clock";
  EXPECT_TRUE(stopped.empty()) << "the device finishes it";

  std::vector<VoiceId> voices;
  for (int i = 0; i < SilentAudioBackend::kDefaultVoices; ++i) voices.push_back(audio.Play(clip, {}));
  const VoiceId extra = audio.Play(clip, {});
  EXPECT_NE(extra, 0u);
  EXPECT_FALSE(audio.IsPlaying(voices[0])) << "the oldest voice was taken";
  EXPECT_EQ(stopped, (std::vector<VoiceId>{1001})) << "and so it was on the device";
  audio.Stop(voices[1]);
  EXPECT_EQ(stopped.back(), 1002u);
}
