#include <gtest/gtest.h>

#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/input/Input.h"
#include "tests/ui/UIWorld.h"

using namespace UITests;

namespace {
void PressBack(UIWorld& w) {
  Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
  w.Frames(1);
  Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
  w.Frames(1);
}
}  // namespace

// During play the back button pauses the game behind the pause dialog and the next press
// resumes it; on a dialog it presses the dialog's way out (the base reward is collected),
// and the death dialog, which needs a choice, ignores it.
TEST(BackButton, PausesDuringPlayAndClosesTheTopDialog) {
  UIWorld w;
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
    s.Money = 0;
  });
  w.Play();
  PressBack(w);
  EXPECT_FALSE(w.Shown("PauseDialog")) << "no pause before the game screen is up";
  w.Send(Corvans::SignalUIHideDialogUpgrades{});

  PressBack(w);
  ASSERT_TRUE(w.Shown("PauseDialog"));
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  double before = Engine::Time::GameTime();
  w.Seconds(1);
  EXPECT_EQ(Engine::Time::GameTime(), before) << "game time stands still";
  PressBack(w);
  EXPECT_FALSE(w.Shown("PauseDialog"));
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  ASSERT_TRUE(w.Tap("GameScreen/TopBar/PauseButton"));
  EXPECT_TRUE(w.Shown("PauseDialog"));
  ASSERT_TRUE(w.Tap("PauseDialog/Panel/ButtonResume"));
  EXPECT_FALSE(w.Shown("PauseDialog"));

  w.Data().LevelState().EnemyBases[0].Completed = true;
  w.Send(Corvans::SignalEnemyBaseCompleted{0, 70, false});
  w.Seconds(0.3f);
  ASSERT_TRUE(w.Shown("BaseRewardScreen"));
  PressBack(w);
  EXPECT_FALSE(w.Shown("BaseRewardScreen"));
  EXPECT_EQ(w.Data().GameState().Money, 70);
  EXPECT_FALSE(w.Shown("PauseDialog"));

  w.Send(Corvans::SignalGameOver{});
  w.Seconds(6);
  PressBack(w);
  EXPECT_TRUE(w.Shown("DeathScreen"));
  EXPECT_FALSE(w.Shown("PauseDialog"));
}

// Leaving from the pause dialog keeps the level's progress and unpauses for the menu.
TEST(BackButton, PauseMenuLeavesForTheMenuKeepingTheLevel) {
  UIWorld w;
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
  });
  w.Play();
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  w.Data().LevelState().EnemyBases[0].Completed = true;
  ASSERT_TRUE(w.Tap("GameScreen/TopBar/PauseButton"));
  ASSERT_TRUE(w.Tap("PauseDialog/Panel/ButtonMenu"));
  EXPECT_EQ(w.Level().saveCalls, 1);
  ASSERT_TRUE(w.WaitForScene("Menu"));
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  ASSERT_EQ(w.Data().GameState().LevelState.EnemyBases.size(), 3u);
  EXPECT_TRUE(w.Data().GameState().LevelState.EnemyBases[0].Completed);
}
