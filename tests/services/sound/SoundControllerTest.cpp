/*
 * Drives a SoundController inside a SoundWorld and compares what reaches the audio backend and the
 * haptics service with what was called. Two tables pair operations with their expected clip or
 * pattern, so the sound and vibration switches can be tried on each entry. A test saves settings
 * and writes configurations first, then calls Start, because the controller is created with the
 * scene; later setting changes have to be announced by a signal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/signals/SignalsMenu.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Instantiate.h"
#include "tests/services/sound/SoundWorld.h"

using namespace SoundTests;
using Corvans::Configs::TapticTypes;
using Corvans::Controllers::SoundController;
using Platform::HapticPattern;

namespace {

using Op = std::function<void(SoundController&)>;

// Every operation that plays a clip, with the clip it plays.
struct SoundOp {
  const char* name;
  Op play;
  // For the rotating sounds this is the first clip of the list, so an entry is right only for the
  // first such call on a new controller.
  const char* clip;
};
const std::vector<SoundOp>& SoundOps() {
  // Built on first use and shared by later calls. PlayCollectMoney is in this table and in the
  // haptics table, since it gives both a clip and a haptic.
  static const std::vector<SoundOp> ops = {
      {"PlayGold", [](SoundController& c) { c.PlayGold(); }, "gold"},
      {"PlayVictory", [](SoundController& c) { c.PlayVictory(); }, "victory"},
      {"PlayRadioRetreat", [](SoundController& c) { c.PlayRadioRetreat(); }, "retreat"},
      {"PlayAirStrike", [](SoundController& c) { c.PlayAirStrike(); }, "airstrike"},
      {"PlayHealing", [](SoundController& c) { c.PlayHealing(); }, "healing"},
      {"PlayDeath", [](SoundController& c) { c.PlayDeath(); }, "death_0"},
      {"PlayShoot", [](SoundController& c) { c.PlayShoot(); }, "shot_a"},
      {"PlayCollectMoney", [](SoundController& c) { c.PlayCollectMoney(); }, "gold"},
  };
  return ops;
}

// Every operation that gives a haptic, with the one it gives under the test's ConfigTaptic.
struct HapticOp {
  const char* name;
  Op play;
  HapticPattern pattern;
};
const std::vector<HapticOp>& HapticOps() {
  // PlayUi, PlayUiDialog, PlayAlarm, PlayFoundCorvan and PlayCollision expect what SoundWorld
  // writes to configs/Taptic.json, so the two must change together. For example "Alarm": "Warning"
  // there becomes HapticPattern::Warning here.
  static const std::vector<HapticOp> ops = {
      {"PlayUi", [](SoundController& c) { c.PlayUi(); }, HapticPattern::LightImpact},
      {"PlayUiDialog", [](SoundController& c) { c.PlayUiDialog(); }, HapticPattern::MediumImpact},
      {"PlayAlarm", [](SoundController& c) { c.PlayAlarm(); }, HapticPattern::Warning},
      {"PlayFoundCorvan", [](SoundController& c) { c.PlayFoundCorvan(); }, HapticPattern::Error},
      {"PlayCollision", [](SoundController& c) { c.PlayCollision(); }, HapticPattern::Success},
      {"PlayAddMoney", [](SoundController& c) { c.PlayAddMoney(); }, HapticPattern::HeavyImpact},
      {"PlayCollectMoney", [](SoundController& c) { c.PlayCollectMoney(); }, HapticPattern::HeavyImpact},
      {"PlayTaptic(Light)", [](SoundController& c) { c.PlayTaptic(TapticTypes::Light); },
       HapticPattern::LightImpact},
      {"PlayTaptic(Medium)", [](SoundController& c) { c.PlayTaptic(TapticTypes::Medium); },
       HapticPattern::MediumImpact},
      {"PlayTaptic(Hard)", [](SoundController& c) { c.PlayTaptic(TapticTypes::Hard); },
       HapticPattern::HeavyImpact},
      {"PlayTaptic(Success)", [](SoundController& c) { c.PlayTaptic(TapticTypes::Success); },
       HapticPattern::Success},
      {"PlayTaptic(Warning)", [](SoundController& c) { c.PlayTaptic(TapticTypes::Warning); },
       HapticPattern::Warning},
      {"PlayTaptic(Error)", [](SoundController& c) { c.PlayTaptic(TapticTypes::Error); },
       HapticPattern::Error},
  };
  return ops;
}

void SettingsChanged(SoundWorld& w, bool sound, bool vibration) {
  // Saved before the signal goes out: the signal is sent with no values filled in, so a receiver
  // has to find the new ones in the stored settings.
  w.Settings(sound, vibration);
  Plovex::Common::ToolBox::Signals().Send(Corvans::Data::SignalUserSettingsChanged{});
}

}  // namespace

TEST(SoundController, CreationRegistersItAndBuildsItsPlayersWithoutPlaying) {
  SoundWorld w;
  SoundController& c = w.Start();
  EXPECT_EQ(w.Controller(), &c);
  EXPECT_NE(c.Owner().GetComponent<Engine::AudioSource>(), nullptr) << "its own player";
  Engine::SceneObject* shoot = w.Find("Sound/shoot audio source");
  ASSERT_NE(shoot, nullptr);
  EXPECT_NE(shoot->GetComponent<Engine::AudioSource>(), nullptr);

  Engine::SceneObject* pool = w.Find("Sound/Shooting Pool");
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->ChildCount(), 9u) << "ShootingPoolSize defaults to 9";
  // Nine players share two shot sounds by index: 0, 2, 4, 6 and 8 hold shot_a, the other four hold
  // shot_b.
  for (size_t i = 0; i < pool->ChildCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pool->Child(i)->Name(), "shoot audio source " + std::to_string(i));
    auto* player = pool->Child(i)->GetComponent<Engine::AudioSource>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Clip->Name(), i % 2 == 0 ? "shot_a" : "shot_b") << "the shot sounds in turn";
    EXPECT_FLOAT_EQ(player->Volume, 0.5f);
    EXPECT_FALSE(player->PlayOnAwake);
    EXPECT_TRUE(player->Clip->IsReady()) << "ready with the scene, not on the first shot";
    EXPECT_FALSE(player->Clip->IsLoaded()) << "no sound device: nothing to synthesise";
  }
  // Frames run before the check so that a player starting by itself with the scene would be
  // caught.
  w.Frames(2);
  EXPECT_TRUE(w.Played().empty());

  Engine::SceneManager::UnloadActiveScene();
  // The frame lets the destruction finish before the registry is asked again.
  w.Frames(1);
  EXPECT_EQ(w.Controller(), nullptr) << "it left the registry when destroyed";
}

TEST(SoundController, AuthoredPoolSizeAndVolumeShapeThePool) {
  SoundWorld w;
  w.Start(R"(, "ShootingPoolSize": 3, "Volume": 0.8)");
  Engine::SceneObject* pool = w.Find("Sound/Shooting Pool");
  ASSERT_EQ(pool->ChildCount(), 3u);
  EXPECT_FLOAT_EQ(pool->Child(2)->GetComponent<Engine::AudioSource>()->Volume, 0.8f);
}

TEST(SoundController, SoundsPlayOnlyWithSoundOnAndTheMasterVolumeFollowsTheSwitch) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "sound on" : "sound off");
    // A new world for each value, because the setting is saved before the controller exists and
    // this test sends no change signal.
    SoundWorld w;
    w.Settings(on, true);
    SoundController& c = w.Start();
    // Checked at both ends: the listener holds the value and the backend must have received it.
    EXPECT_EQ(Engine::AudioListener::MasterVolume(), on ? 1.0f : 0.0f);
    EXPECT_EQ(w.backend->MasterVolume(), on ? 1.0f : 0.0f);
    EXPECT_EQ(c.EnabledSound(), on);
    for (const SoundOp& op : SoundOps()) {
      SCOPED_TRACE(op.name);
      // Clearing before each operation means the expected list holds this operation's clip alone,
      // and that an operation starting two clips fails.
      w.Clear();
      op.play(c);
      EXPECT_EQ(w.Played(), on ? std::vector<std::string>{op.clip} : std::vector<std::string>{});
      w.Frames(60);  // every clip has ended
    }
  }
}

TEST(SoundController, ASettingsChangeMovesTheMasterVolumeAtOnceAndHoldsForLaterSounds) {
  SoundWorld w;
  w.Settings(false, false);
  SoundController& c = w.Start();
  c.PlayVictory();
  c.PlayUi();
  EXPECT_TRUE(w.Played().empty());
  EXPECT_TRUE(w.haptics->Played().empty());

  // Nothing is cleared since the calls made with both switches off, so the single victory and
  // single haptic expected below also show that those calls were dropped, not kept for later.
  SettingsChanged(w, true, true);
  EXPECT_EQ(w.backend->MasterVolume(), 1.0f) << "within the signal, before any frame";
  c.PlayVictory();
  c.PlayUi();
  EXPECT_EQ(w.Played(), std::vector<std::string>{"victory"});
  EXPECT_EQ(w.haptics->Played(), std::vector<HapticPattern>{HapticPattern::LightImpact});

  w.Clear();
  SettingsChanged(w, false, false);
  EXPECT_EQ(w.backend->MasterVolume(), 0.0f);
  c.PlayGold();
  c.PlayAlarm();
  EXPECT_TRUE(w.Played().empty());
  EXPECT_TRUE(w.haptics->Played().empty());
}

TEST(SoundController, HapticsFollowTheAuthoredTypesOnlyWithVibrationOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "vibration on" : "vibration off");
    SoundWorld w;
    w.Settings(true, on);
    SoundController& c = w.Start();
    EXPECT_EQ(c.EnabledVibration(), on);
    for (const HapticOp& op : HapticOps()) {
      SCOPED_TRACE(op.name);
      w.Clear();
      op.play(c);
      EXPECT_EQ(w.haptics->Played(),
                on ? std::vector<HapticPattern>{op.pattern} : std::vector<HapticPattern>{});
    }
    // The cleared recorder makes this check independent of the last table entry; vibration is on
    // in the first round, so the silence there comes from the value itself.
    w.Clear();
    c.PlayTaptic(static_cast<TapticTypes>(17));
    EXPECT_TRUE(w.haptics->Played().empty()) << "a value outside the list does nothing";
  }
}

TEST(SoundController, DeathSoundsRotateInOrder) {
  SoundWorld w;
  SoundController& c = w.Start();
  // Four deaths over three sounds use indexes 0, 1, 2 and then 0 again. No frame runs between the
  // calls, so deaths overlap freely, unlike shots, which need an idle player.
  for (int i = 0; i < 4; ++i)
    c.PlayDeath();
  EXPECT_EQ(w.Played(), (std::vector<std::string>{"death_0", "death_1", "death_2", "death_0"}));
}

TEST(SoundController, ShotsTakeTheFirstIdlePlayerAtASlightlyChangedPitch) {
  SoundWorld w;
  SoundController& c = w.Start(R"(, "ShootingPoolSize": 3)");
  // No frame passes between the shots, so none ends: the first three take players 0, 1 and 2, and
  // the fourth is dropped without cutting off a running one.
  for (int i = 0; i < 4; ++i)
    c.PlayShoot();
  auto plays = w.backend->CallsOf(CallType::Play);
  ASSERT_EQ(plays.size(), 3u) << "the fourth finds every player busy";
  std::set<float> pitches;
  for (size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].clip, i % 2 == 0 ? "shot_a" : "shot_b");
    EXPECT_FLOAT_EQ(plays[i].settings.volume, 0.5f);
    EXPECT_GE(plays[i].settings.pitch, 0.97f);
    EXPECT_LE(plays[i].settings.pitch, 1.03f);
    pitches.insert(plays[i].settings.pitch);
  }
  // A set keeps distinct values only, so this fails if all three shots have the same pitch, even
  // one inside the range.
  EXPECT_GT(pitches.size(), 1u);

  // At the lowest pitch a shot lasts 0.1 / 0.97, about 0.103 seconds, and the eight frames have to
  // cover that.
  w.Frames(8);  // a tenth of a second at up to 3% slower
  w.Clear();
  c.PlayShoot();
  ASSERT_EQ(w.Played(), std::vector<std::string>{"shot_a"}) << "the first player is idle again";
}

TEST(SoundController, FaultyConfigurationsAreReportedAndPlayNothing) {
  struct Case {
    const char* name;
    const char* sounds;  // the lists of the sounds configuration; null: no configuration at all
    const char* error;
  };
  for (const Case& k : std::vector<Case>{
           {"no death sounds", R"("DeathSounds": [], "ShootSounds": ["s/shot_a.json"])",
            "ConfigSounds has no DeathSounds: deaths play nothing"},
           {"no shot sounds", R"("DeathSounds": ["s/death_0.json"], "ShootSounds": [])",
            "ConfigSounds has no ShootSounds: there are no shot players"},
           {"no sounds configuration", nullptr, "no ConfigSounds is set: no sound will play"}}) {
    SCOPED_TRACE(k.name);
    SoundWorld w;
    if (k.sounds) w.Sounds(k.sounds);
    // Capturing starts before the scene is loaded, so a report made while the controller is
    // created is counted as well as one made by a play call.
    TestSupport::LogCapture log;
    // The null is appended after the ConfigSounds entry that Start writes itself, so this case
    // relies on the later of two equal keys winning.
    SoundController& c = w.Start(k.sounds ? "" : R"(, "ConfigSounds": null)");
    // Three rounds against an expected count of one: a fault is reported once, not on each call.
    for (int i = 0; i < 3; ++i) {
      // The case names steer the calls. With one list missing only its own operation is tried,
      // because the other list still works and would put a clip into Played, which must stay
      // empty.
      if (std::string(k.name) != "no shot sounds") c.PlayDeath();
      if (std::string(k.name) != "no death sounds") c.PlayShoot();
    }
    EXPECT_EQ(log.Count(k.error), 1u);
    EXPECT_TRUE(w.Played().empty());
    c.PlayUi();
    EXPECT_EQ(w.haptics->Played().size(), 1u) << "haptics do not need sounds";
  }

  SoundWorld w;
  TestSupport::LogCapture log;
  // PlayUi and PlayAlarm take their pattern from the missing configuration, so they give nothing
  // and share one report. PlayCollectMoney still gives its clip and its haptic.
  SoundController& c = w.Start(R"(, "ConfigTaptic": null)");
  c.PlayUi();
  c.PlayAlarm();
  c.PlayCollectMoney();
  EXPECT_EQ(log.Count("no ConfigTaptic is set"), 1u);
  EXPECT_EQ(w.haptics->Played(), std::vector<HapticPattern>{HapticPattern::HeavyImpact})
      << "a haptic named by the code needs no configuration";
  EXPECT_EQ(w.Played(), std::vector<std::string>{"gold"});
}

TEST(SoundController, ASecondControllerIsRefusedAndItsEndLeavesTheFirstRegistered) {
  SoundWorld w;
  SoundController& first = w.Start();
  TestSupport::LogCapture log;
  Engine::SceneObject* other = Engine::CreateObject("Other");
  auto* second = other->AddComponent<SoundController>();
  EXPECT_EQ(w.Controller(), &first);
  // The registry entry belongs to the first controller, so the end of the refused one must not
  // remove it. The check follows a frame, once the destruction has gone through.
  Engine::Destroy(other);
  w.Frames(1);
  EXPECT_EQ(w.Controller(), &first);
  (void)second;
}

namespace {
// Counts instead of keeping a list, since a growing list could allocate inside the measured
// frames.
class CountingHaptics final : public Platform::HapticsService {
 public:
  void Play(HapticPattern) override { ++played; }
  int played = 0;
};
}  // namespace

TEST(SoundController, PlayingSoundsAndHapticsEveryFrameAllocatesNothing) {
  // With a backend of its own the world's backend pointer stays null, so Played and Clear cannot
  // be used in this test.
  SoundWorld w(std::make_unique<Engine::SilentAudioBackend>());
  auto* counting = new CountingHaptics();
  // Ownership passes to the service here; the raw pointer kept for reading the count is good until
  // the world's destructor installs null. The world's own haptics pointer no longer refers to the
  // installed service.
  Platform::HapticsService::Install(std::unique_ptr<Platform::HapticsService>(counting));
  SoundController& c = w.Start();
  auto busyFrames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      c.PlayShoot();
      if (i % 5 == 0) c.PlayDeath();
      if (i % 7 == 0) c.PlayGold();
      c.PlayUi();
      w.Frames(1);
    }
  };
  // A first run lets buffers and players reach their working size; only the second, identical run
  // is measured.
  busyFrames(120);
  TestSupport::AllocationCounter allocations;
  busyFrames(120);
  EXPECT_EQ(allocations.Count(), 0u);
  // PlayUi runs once a frame, 120 + 120 times. The exact count also shows that shots, deaths and
  // gold give no haptic.
  EXPECT_EQ(counting->played, 240);
}
