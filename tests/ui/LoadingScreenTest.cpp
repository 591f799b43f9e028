/*
 * Loads three kinds of level and steps time past the cover and then past the intro's own time, to
 * see whether the intro closes unaided or stays until the button is tapped.
 */
#include <gtest/gtest.h>

#include "core/signals/SignalsLevel.h"
#include "tests/ui/UIWorld.h"

using namespace UITests;

// The intro of a campaign level from level 1 on waits for the go button; the tutorial's and a
// bonus level's close by themselves after the 3 s cover and LoadingScreenTime (2 s).
TEST(LoadingScreen, ClosesOnGoOrByItself) {
  struct Case {
    const char* name;
    int level;
    bool bonus;
    const char* scene;
    const char* mission;
    bool waitsForGo;
  };
  // The bonus case shares its level and scene with the campaign case, so the flag given to UIWorld
  // alone accounts for the other mission name and the self-closing intro.
  for (Case c : {Case{"campaign", 1, false, "Campaign_01", "Operation Dawn Patrol", true},
                 Case{"tutorial", 0, false, "Tutorial", "Boot Camp", false},
                 Case{"bonus", 1, true, "Campaign_01", "Night Raid 1", false}}) {
    SCOPED_TRACE(c.name);
    UIWorld w(1280, 720, "[{}]", c.bonus);
    w.Prepare([&](Corvans::Data::DataGameState3& s) {
      // One entry more than the level's index makes the played level the last in the list.
      s.Levels.assign(static_cast<size_t>(c.level + 1), {false});
      s.CurrentLevel = c.level;
    });
    Heard<Corvans::SignalUILoadingScreenClosed> closed;
    w.Load(c.scene);
    EXPECT_TRUE(w.Shown("LoadingScreen/Cover"));
    // The checks fall at 2.9 s, 3.1 s and 5.2 s, just around the cover's end at 3 s and past the
    // intro's end at 5 s.
    w.Seconds(2.9f);
    EXPECT_TRUE(w.Shown("LoadingScreen/Cover"));
    w.Seconds(0.2f);
    EXPECT_FALSE(w.Shown("LoadingScreen/Cover"));
    EXPECT_TRUE(w.Shown("LoadingScreen/Body"));
    EXPECT_EQ(w.TextOf("LoadingScreen/Body/Panel/MissionName"), c.mission);
    EXPECT_EQ(w.Shown("LoadingScreen/Body/Panel/ButtonGo"), c.waitsForGo);
    w.Seconds(2.1f);
    EXPECT_EQ(closed.Count(), c.waitsForGo ? 0u : 1u);
    if (c.waitsForGo) {
      ASSERT_TRUE(w.Tap("LoadingScreen/Body/Panel/ButtonGo"));
      EXPECT_EQ(closed.Count(), 1u);
    }
    EXPECT_FALSE(w.Shown("LoadingScreen/Body"));
    if (c.level == 0) {
      EXPECT_TRUE(w.Shown("GameScreen"));
      EXPECT_FALSE(w.Shown("GameScreen/LevelProgressPanel")) << "the tutorial has no level progress";
    }
  }
}
