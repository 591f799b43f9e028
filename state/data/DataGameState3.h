#pragma once
// The save record: balances, campaign progress, the level in progress, missions, skins,
// tutorial flags and boss progress. Saved as JSON with its fields in this order.
#include <cstdint>
#include <vector>

#include "state/data/DataLevelState.h"
#include "state/data/DataMissionsSave.h"
#include "state/data/DataProgressStates.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Data {

struct DataGameState3 {
  int64_t Money = 0;
  int HardCurrency = 0;
  int64_t AppClosedDateTime = 0;
  int64_t LastTimeHardForReward = 0;
  int CurrentLevel = 0;
  std::vector<DataLevelPointState> Levels;
  int64_t LastTimeMoneyCollect = 0;
  std::vector<int> BaseImprovementsIndexes;
  DataLevelState LevelState;
  Missions::DataMissionsSave MissionsState;
  DataSkinsState SkinsState;
  DataTutorialState TutorialState;
  DataBossesState BossesState;
  int64_t LastEnemyReward = 0;

  static void Describe(Engine::TypeBuilder<DataGameState3>& t);
};

}  // namespace Corvans::Data
