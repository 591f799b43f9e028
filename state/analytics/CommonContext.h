#pragma once
// The context every analytics event carries (Analytics::CommonContext): where the player is
// and what they hold, and the analytics session.
#include <cstdint>

namespace Corvans::Controllers {

class DataHelper;

struct CommonContext {
  int LevelNumber = 0;
  int64_t Coins = 0;
  int64_t Gems = 0;
  int SessionId = 0;
  int SubLevelNumber = 0;
  int WorldLevel = 0;  // not reported

  // From the game state: the level number shown to the player, the 1-based position of the
  // first uncompleted enemy base (the number of bases when all are completed, 1 when there
  // are none), both balances, and the current analytics session (which numbers a new session
  // after a gap).
  void FullUpdate(const DataHelper& dataHelper);
};

}  // namespace Corvans::Controllers
