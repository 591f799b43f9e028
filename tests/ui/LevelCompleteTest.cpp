#include <gtest/gtest.h>

#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "tests/services/analytics/AnalyticsWorld.h"
#include "tests/ui/UIWorld.h"

using namespace UITests;

namespace {
struct Case {
  const char* name;
  int current;        // the level played
  int opened;         // levels opened so far
  const char* scene;  // the scene of the level played
  const char* next;   // where continue leads
  bool paysHard;
  int currentAfter;
  std::vector<std::string> events;  // what the metrics service hears from the dialog
};
}  // namespace

// The newest level pays its hard currency and opens the next level; a replayed level pays the
// coins only; the tutorial goes straight on into the first campaign level.
TEST(LevelComplete, PaysAndOpensByWhetherTheLevelIsTheNewest) {
  const Case cases[] = {
      {"newest",
       2,
       3,
       "Campaign_02",
       "Menu",
       true,
       3,
       {"game_increase_currency", "game_complete_level", "game_increase_currency"}},
      {"replay", 1, 3, "Campaign_01", "Menu", false, 1, {"game_increase_currency", "game_complete_level"}},
      {"tutorial",
       0,
       1,
       "Tutorial",
       "Campaign_01",
       true,
       1,
       {"game_increase_currency", "tutorial_complete_step_success", "game_increase_currency"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIWorld w;
    w.Prepare([&](Corvans::Data::DataGameState3& s) {
      s.Levels.assign(static_cast<size_t>(c.opened), {false});
      for (int i = 0; i < c.opened - 1; ++i)
        s.Levels[static_cast<size_t>(i)].Completed = true;
      s.CurrentLevel = c.current;
      s.Money = 0;
      s.HardCurrency = 0;
    });
    w.Play(c.scene);
    AnalyticsTests::AnalyticsWorld analytics(false);
    analytics.StartSession();
    w.Send(Corvans::SignalLevelComplete{300});
    w.Frames(1);
    EXPECT_EQ(analytics.Names(analytics.Take(), "metrics"), c.events);
    ASSERT_TRUE(w.Shown("LevelCompleteScreen"));
    EXPECT_EQ(w.Shown("LevelCompleteScreen/Panel/Rewards/ItemDiamonds"), c.paysHard);
    ASSERT_TRUE(w.Tap("LevelCompleteScreen/Panel/ButtonContinue"));
    ASSERT_TRUE(w.WaitForScene(c.next));
    const auto& s = w.Data().GameState();
    EXPECT_EQ(s.Money, 300);
    EXPECT_EQ(s.HardCurrency, c.paysHard ? 5 : 0);
    EXPECT_EQ(s.CurrentLevel, c.currentAfter);
    EXPECT_EQ(static_cast<int>(s.Levels.size()), c.paysHard ? c.opened + 1 : c.opened);
    EXPECT_TRUE(s.Levels[static_cast<size_t>(c.current)].Completed);
  }
}

// A second tap on continue (or the back button after it) loads the next scene once and pays
// nothing more.
TEST(LevelComplete, ContinueActsOnce) {
  UIWorld w;
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
  });
  w.Play();
  w.Send(Corvans::SignalLevelComplete{300});
  w.Frames(1);
  ASSERT_TRUE(w.Tap("LevelCompleteScreen/Panel/ButtonContinue"));
  w.Tap("LevelCompleteScreen/Panel/ButtonContinue");
  EXPECT_EQ(w.Level().poolClears, 1);
  ASSERT_TRUE(w.WaitForScene("Menu"));
  EXPECT_EQ(w.Data().GameState().Levels.size(), 3u);
}
