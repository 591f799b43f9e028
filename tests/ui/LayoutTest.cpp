/*
 * Takes one level's interface from the intro to the level-complete screen at two screen sizes and
 * checks rectangles along the way. Signals play the part of the fight and open the dialogs, while
 * taps press the drawn buttons to move on. One UIWorld lasts through all stages of a size, so
 * their order matters: a dialog left open would still be there when the next stage is measured.
 */
#include <gtest/gtest.h>

#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "tests/ui/UIWorld.h"

using namespace UITests;

namespace {
// Edges may stick out by up to half a unit, which absorbs rounding in the layout: at width 1280 a
// right edge at 1280.4 passes and one at 1280.6 fails.
bool Inside(const Engine::UI::Rect& r, int w, int h) {
  return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
}
// The comparisons are strict, so rectangles that only touch do not overlap: one spanning 0 to 10
// and one starting at 10 give 10 < 10, which is false.
bool Overlap(const Engine::UI::Rect& a, const Engine::UI::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

// The interface authored for 1280x720 also fits a phone held upright (9:19.5): every piece of
// the game screen and every dialog lies on the screen, the top bar's pieces do not overlap,
// and the buttons take taps where they are drawn.
TEST(Layout, FitsLandscapeDesktopAndUprightPhone) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    UIWorld w(width, height);
    w.Prepare([](Corvans::Data::DataGameState3& s) {
      s.Levels = {{true}, {false}};
      s.CurrentLevel = 1;
      s.HardCurrency = 50;
    });
    w.StartLevel();
    // The layout is brought up to date on each call because a signal or tap may have changed it
    // with no frame run since.
    auto rect = [&](const std::string& path) {
      w.ui().UpdateLayout();
      return w.Get<Engine::UI::RectTransform>(path).ScreenRect();
    };
    EXPECT_TRUE(Inside(rect("LoadingScreen/Body/Panel"), width, height));
    // A failed ASSERT leaves the whole test, so the second size is not tried either.
    ASSERT_TRUE(w.Tap("LoadingScreen/Body/Panel/ButtonGo"));
    w.Send(Corvans::SignalUIHideDialogUpgrades{});
    // Puts a message up so that MessagePanel is measured together with the rest of the game
    // screen.
    w.Send(Corvans::SignalUIShowMessage("Messages.StartLevelCommon"));
    const char* hud[] = {"GameScreen/TopBar/PauseButton",
                         "GameScreen/TopBar/MoneyPanel",
                         "GameScreen/TopBar/HardPanel",
                         "GameScreen/LevelProgressPanel",
                         "MessagePanel",
                         "ButtonUpgrades"};
    // Starting j at i + 1 compares each pair once and no piece with itself: 15 pairs for the six
    // paths.
    for (size_t i = 0; i < std::size(hud); ++i) {
      EXPECT_TRUE(Inside(rect(hud[i]), width, height)) << hud[i];
      for (size_t j = i + 1; j < std::size(hud); ++j)
        EXPECT_FALSE(Overlap(rect(hud[i]), rect(hud[j]))) << hud[i] << " / " << hud[j];
    }
    EXPECT_TRUE(w.Tap("ButtonUpgrades"));
    w.Send(Corvans::SignalUIHideDialogUpgrades{});

    w.Data().LevelState().EnemyBases[0].Completed = true;
    w.Send(Corvans::SignalEnemyBaseCompleted{0, 123456, false});
    w.Seconds(0.5f);
    EXPECT_TRUE(Inside(rect("BaseRewardScreen/Panel"), width, height));
    EXPECT_TRUE(Inside(rect("BaseRewardScreen/Panel/Ribbon"), width, height));
    EXPECT_TRUE(w.Tap("BaseRewardScreen/Panel/ButtonContinue"));
    // Continue leads to the improvements and closing those leads to the upgrades, so the two hide
    // signals go in this order.
    w.Send(Corvans::SignalUIHideDialogImprovements{});
    w.Send(Corvans::SignalUIHideDialogUpgrades{});

    w.Send(Corvans::SignalGameOver{});
    w.Seconds(5.5f);
    EXPECT_TRUE(Inside(rect("DeathScreen/Panel"), width, height));
    EXPECT_TRUE(Inside(rect("DeathScreen/Panel/Ribbon"), width, height));
    EXPECT_FALSE(
        Overlap(rect("DeathScreen/Panel/SaveList"), rect("DeathScreen/Panel/Revives/ButtonReviveHard")));
    EXPECT_TRUE(w.Tap("DeathScreen/Panel/Revives/ButtonReviveHard"));

    ASSERT_TRUE(w.Tap("GameScreen/TopBar/PauseButton"));
    EXPECT_TRUE(Inside(rect("PauseDialog/Panel"), width, height));
    EXPECT_TRUE(w.Tap("PauseDialog/Panel/ButtonResume"));

    for (auto& b : w.Data().LevelState().EnemyBases)
      b.Completed = true;
    w.Send(Corvans::SignalLevelComplete{987654});
    w.Frames(2);
    EXPECT_TRUE(Inside(rect("LevelCompleteScreen/Panel"), width, height));
    EXPECT_TRUE(Inside(rect("LevelCompleteScreen/Panel/Ribbon"), width, height));
    EXPECT_FALSE(Overlap(rect("LevelCompleteScreen/Panel/Rewards/ItemCoins"),
                         rect("LevelCompleteScreen/Panel/Rewards/ItemDiamonds")));
    EXPECT_TRUE(w.Tap("LevelCompleteScreen/Panel/ButtonContinue"));
  }
}
