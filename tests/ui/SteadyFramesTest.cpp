#include <gtest/gtest.h>

#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "platform/time/WallClock.h"
#include "tests/ui/UIWorld.h"

using namespace UITests;

// Play on the game screen, a message up, the free-gems countdown ticking and an air strike cooling
// down on the ability bar, allocates nothing frame after frame once warmed up (layout and draw
// list included). The wall clock runs with the frames, as in a headless run of the game: on the
// system's clock a slow machine shows the countdown's digits for the first time (each a new glyph
// in the atlas) while the frames are counted rather than while they warm up.
TEST(SteadyFrames, TheGameScreenAllocatesNothingPerFrame) {
  struct PinnedWallClock {
    PinnedWallClock() {
      Platform::WallClock::Pin(Platform::WallClock::SystemUtcMicros(), Platform::WallClock::SystemUtcOffsetSeconds());
    }
    ~PinnedWallClock() { Platform::WallClock::Unpin(); }
  } pinned;
  UIWorld w;
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
    s.LastTimeHardForReward = 4102444800;  // the far future: the countdown ticks
    s.LevelState.LevelIndex = 1;
    s.LevelState.AbilityIndexes.emplace_back(Corvans::Configs::AbilityType::ATACK);
    s.LevelState.AbilityIndexes.emplace_back(Corvans::Configs::AbilityType::AIR_STRIKE);
  });
  w.Play();
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  w.Send(Corvans::SignalUIUpdateWavesProgress{3, 0, 10, 10});
  w.Send(Corvans::SignalUIShowMessage(30, "Messages.NiceWork"));
  w.Frames(600);
  // The air strike's 25 s cool-down runs through the frames counted.
  ASSERT_TRUE(w.Tap("GameScreen/Abilities/Active/AbilityActive/Button"));
  w.Frames(1);
  w.ui().BuildDrawList();
  TestSupport::AllocationCounter counter;
  for (int i = 0; i < 600; ++i) {
    w.Frames(1);
    w.ui().BuildDrawList();
  }
  EXPECT_EQ(counter.Count(), 0u);
}
