#include <gtest/gtest.h>

#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/ui/Image.h"
#include "tests/ui/UIWorld.h"
#include "ui/common/UIItems.h"

using namespace UITests;

namespace {
// Which flags of the game screen's bar are raised, in order ('x' raised, '-' not, 'B' boss).
std::string Flags(UIWorld& w) {
  std::string out;
  Engine::SceneObject& levels = w.UI("GameScreen/LevelProgressPanel/ProgressLevels");
  for (size_t i = 0; i < levels.ChildCount(); ++i) {
    Engine::SceneObject* item = levels.Child(i);
    if (!item->ActiveSelf()) continue;
    if (item->Name() == "Boss") {
      out += 'B';
      continue;
    }
    out += item->GetComponent<Corvans::UI::UIItemSimple>()->Icon->Owner().ActiveSelf() ? 'x' : '-';
  }
  return out;
}
}  // namespace

// A level reloaded from the save shows the bases already taken, and a base completed now
// raises its flag.
TEST(LevelProgressBar, FlagsFollowTheSavedBasesAfterAReload) {
  UIWorld w(1280, 720, R"([{}, {"Simple": true, "Boss": true}, {}, {}])");
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
    s.LevelState.LevelIndex = 1;
    s.LevelState.EnemyBases = {{0, true}, {1, true}, {2, false}, {3, false}};
  });
  w.Play();
  EXPECT_TRUE(w.Shown("GameScreen")) << "a level with bases taken starts on the game screen";
  EXPECT_EQ(Flags(w), "xxB--");
  w.Data().LevelState().EnemyBases[2].Completed = true;
  w.Send(Corvans::SignalUIUpdateProgressBar{false});
  w.Frames(1);
  EXPECT_EQ(Flags(w), "xxBx-");
}

// Inside a base the waves replace the flags: a counter per wave (or "ENEMY BASE" for a single
// wave) and the part of the wave beaten; after the boss fight begins only the boss label shows.
TEST(LevelProgressBar, WavesAndBossMode) {
  UIWorld w;
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
  });
  w.Play();
  const std::string bar = "GameScreen/LevelProgressPanel/";
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  w.Send(Corvans::SignalUIUpdateWavesProgress{3, 1, 10, 4});
  EXPECT_TRUE(w.Shown(bar + "ProgressWaves"));
  EXPECT_FALSE(w.Shown(bar + "ProgressLevels"));
  EXPECT_EQ(w.TextOf(bar + "ProgressWaves/Text"), "Wave 2/3");
  w.ui().UpdateLayout();
  EXPECT_NEAR(w.Get<Engine::UI::RectTransform>(bar + "ProgressWaves/Bar/Fill").SizeDelta.x, 0.6f * 340,
              0.01f);
  w.Send(Corvans::SignalUIUpdateWavesProgress{1, 0, 5, 5});
  EXPECT_EQ(w.TextOf(bar + "ProgressWaves/Text"), "ENEMY BASE");
  w.Send(Corvans::SignalUIUpdateWavesProgress{-1, 0, 0, 0});
  EXPECT_FALSE(w.Shown(bar + "ProgressWaves"));
  w.Send(Corvans::SignalLeaveEnemyBase{false});
  EXPECT_TRUE(w.Shown(bar + "ProgressLevels"));

  w.Send(Corvans::SignalBossFight{});
  EXPECT_TRUE(w.Shown(bar + "BossLabel"));
  w.Send(Corvans::SignalUIUpdateWavesProgress{3, 2, 10, 10});
  w.Send(Corvans::SignalLeaveEnemyBase{false});
  w.Send(Corvans::SignalUIUpdateProgressBar{false});
  EXPECT_TRUE(w.Shown(bar + "BossLabel"));
  EXPECT_FALSE(w.Shown(bar + "ProgressWaves"));
  EXPECT_FALSE(w.Shown(bar + "ProgressLevels"));
}
