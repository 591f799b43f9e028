/*
 * Lists the fields of the save record by name for the type builder, nested states included.
 */
#include "state/data/DataGameState3.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Data {

// A field added to the struct must be added here too, or it is not part of the described record.
// Keep the order and the names steady, since the saved JSON follows them.
void DataGameState3::Describe(Engine::TypeBuilder<DataGameState3>& t) {
  t.Field("Money", &DataGameState3::Money)
      .Field("HardCurrency", &DataGameState3::HardCurrency)
      .Field("AppClosedDateTime", &DataGameState3::AppClosedDateTime)
      .Field("LastTimeHardForReward", &DataGameState3::LastTimeHardForReward)
      .Field("CurrentLevel", &DataGameState3::CurrentLevel)
      .Field("Levels", &DataGameState3::Levels)
      .Field("LastTimeMoneyCollect", &DataGameState3::LastTimeMoneyCollect)
      .Field("BaseImprovementsIndexes", &DataGameState3::BaseImprovementsIndexes)
      .Field("LevelState", &DataGameState3::LevelState)
      .Field("MissionsState", &DataGameState3::MissionsState)
      .Field("SkinsState", &DataGameState3::SkinsState)
      .Field("TutorialState", &DataGameState3::TutorialState)
      .Field("BossesState", &DataGameState3::BossesState)
      .Field("LastEnemyReward", &DataGameState3::LastEnemyReward);
}

}  // namespace Corvans::Data
