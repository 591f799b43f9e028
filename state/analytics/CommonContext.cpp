/*
 * Fills an analytics context from the current game state and the installed analytics hooks,
 * leaving WorldLevel as it was.
 */
#include "state/analytics/CommonContext.h"

#include "state/analytics/AnalyticsHooks.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Controllers {

void CommonContext::FullUpdate(const DataHelper& dataHelper) {
  const Data::DataGameState3& state = dataHelper.GameState();
  LevelNumber = dataHelper.MainLevelIndex();
  const auto& bases = state.LevelState.EnemyBases;
  // The starting value covers the cases where the loop finds nothing. With three bases and just
  // the first completed, the loop stops at i = 1 and gives 2; with all three completed, 3 stands.
  SubLevelNumber = bases.empty() ? 1 : static_cast<int>(bases.size());
  for (size_t i = 0; i < bases.size(); ++i) {
    if (!bases[i].Completed) {
      SubLevelNumber = static_cast<int>(i) + 1;
      break;
    }
  }
  Coins = state.Money;
  Gems = state.HardCurrency;
  SessionId = AnalyticsHooks::SessionId();
}

}  // namespace Corvans::Controllers
