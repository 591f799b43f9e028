/*
 * Plays a level through to the menu with signals in place of the fight and taps in place of the
 * player, checking screens, time scale and save data after the steps. Heard counters record what
 * the interface itself sends out. The steps build on each other: money and the count of captured
 * bases carry over from one to the next, so moving or adding a capture changes the later expected
 * numbers.
 */
#include <gtest/gtest.h>

#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsLevel.h"
#include "core/signals/SignalsMenu.h"
#include "state/configs/ConfigMain.h"
#include "tests/ui/UIWorld.h"

using namespace UITests;

namespace {
// A new player on level 1 with 100 coins and 3 gems.
void NewPlayerOnLevel1(UIWorld& w) {
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
    s.Money = 100;
    s.HardCurrency = 3;
  });
}

// The base is marked in the level state before either signal goes out, so whoever reacts to them
// finds it already completed. The index must name a base the level has, which is why the level is
// started first; a negative one would turn into a huge size_t.
void CaptureBase(UIWorld& w, int index, int reward, bool simple) {
  w.Data().LevelState().EnemyBases[static_cast<size_t>(index)].Completed = true;
  w.Send(Corvans::SignalUIUpdateProgressBar{simple});
  w.Send(Corvans::SignalEnemyBaseCompleted{index, reward, simple});
}
}  // namespace

// The whole level from the interface's side: intro, a base with its reward, the improvements
// and upgrades the reward leads to, a simple base that skips the reward, and the level's end
// back to the menu with the level completed and the rewards in the save.
TEST(LevelChain, BaseRewardImprovementsUpgradesNextBaseLevelCompleteMenu) {
  UIWorld w;
  NewPlayerOnLevel1(w);
  w.StartLevel();
  // The counters are set up before the tap and the captures they are meant to count.
  Heard<Corvans::SignalUILoadingScreenClosed> closed;
  Heard<Corvans::SignalShowAndroidInappReview> review;
  ASSERT_TRUE(w.Shown("LoadingScreen/Body/Panel/ButtonGo"));
  EXPECT_EQ(w.TextOf("LoadingScreen/Body/Panel/MissionName"), "Operation Dawn Patrol");
  ASSERT_TRUE(w.Tap("LoadingScreen/Body/Panel/ButtonGo"));
  EXPECT_EQ(closed.Count(), 1u);
  // The level controller's first dialog of a level without abilities leads to the game.
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  EXPECT_TRUE(w.Shown("GameScreen"));
  EXPECT_TRUE(w.Shown("ButtonUpgrades"));
  EXPECT_EQ(w.UI("GameScreen/LevelProgressPanel/ProgressLevels").ChildCount(), 4u)
      << "three flags and a boss marker";

  CaptureBase(w, 0, 480, false);
  // Checked with no frame in between: the game screen goes away with the signal itself, while the
  // reward dialog is given 0.3 s to appear.
  EXPECT_FALSE(w.Shown("GameScreen"));
  w.Seconds(0.3f);
  ASSERT_TRUE(w.Shown("BaseRewardScreen"));
  EXPECT_EQ(w.TextOf("BaseRewardScreen/Panel/Reward/Text"), "480");
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the reward dialog pauses the fight";
  ASSERT_TRUE(w.Tap("BaseRewardScreen/Panel/ButtonContinue"));
  // The payout (100 + 480), the road call and the restored time scale are all expected straight
  // from the tap; only the change of dialogs is given frames to happen.
  EXPECT_EQ(w.Data().GameState().Money, 580);
  EXPECT_EQ(w.Level().showRoadCalls, 1);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  w.Frames(2);
  EXPECT_FALSE(w.Shown("BaseRewardScreen"));
  EXPECT_TRUE(w.Shown("ImprovementsScreen"));
  w.Send(Corvans::SignalUIHideDialogImprovements{});
  EXPECT_TRUE(w.Shown("UpgradesScreen"));
  EXPECT_FALSE(w.Shown("ImprovementsScreen"));
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  EXPECT_TRUE(w.Shown("GameScreen"));
  EXPECT_EQ(review.Count(), 0u) << "one base in the career so far";

  CaptureBase(w, 1, 150, true);
  EXPECT_EQ(review.Count(), 1u) << "the second base of the career asks for a rating";
  w.Seconds(0.3f);
  EXPECT_FALSE(w.Shown("BaseRewardScreen")) << "a simple base has no reward dialog";
  EXPECT_TRUE(w.Shown("ImprovementsScreen"));
  w.Send(Corvans::SignalUIHideDialogImprovements{});
  w.Send(Corvans::SignalUIHideDialogUpgrades{});

  // The last base is only marked, with no base-completed signal, so the rating count is still 1
  // further down.
  w.Data().LevelState().EnemyBases[2].Completed = true;
  w.Send(Corvans::SignalLevelComplete{1200});
  w.Frames(1);
  ASSERT_TRUE(w.Shown("LevelCompleteScreen"));
  EXPECT_EQ(w.TextOf("LevelCompleteScreen/Panel/Rewards/ItemCoins/Text"), "1200");
  EXPECT_TRUE(w.Shown("LevelCompleteScreen/Panel/Rewards/ItemDiamonds"));
  EXPECT_EQ(w.TextOf("LevelCompleteScreen/Panel/Rewards/ItemDiamonds/Text"), "5");
  ASSERT_TRUE(w.Tap("LevelCompleteScreen/Panel/ButtonContinue"));
  EXPECT_TRUE(w.Shown("LoadingScreen/Cover")) << "the cover shows while the menu loads";
  EXPECT_EQ(review.Count(), 1u);
  w.Seconds(0.7f);
  EXPECT_EQ(w.SceneName(), "Campaign_01") << "the menu loads 0.8 s after the tap";
  ASSERT_TRUE(w.WaitForScene("Menu"));
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the menu does not start paused";
  const auto& s = w.Data().GameState();
  // Two levels were in the save at the start and finishing the newest one adds a third; the ASSERT
  // also stops the test before Levels[1] is read from a list of the wrong size.
  ASSERT_EQ(s.Levels.size(), 3u);
  EXPECT_TRUE(s.Levels[1].Completed);
  EXPECT_EQ(s.CurrentLevel, 2);
  // The sum is 1780: the 150 sent with the simple base is not paid, and nothing was bought because
  // the improvements and upgrades were closed by signals.
  EXPECT_EQ(s.Money, 100 + 480 + 1200);
  EXPECT_EQ(s.HardCurrency, 3 + 5);
  EXPECT_TRUE(s.LevelState.EnemyBases.empty()) << "the finished level's state is reset";
}
