/*
 * Turns older save records into newer ones in two steps, field by field, without touching the save
 * files. The oldest record goes through the middle one, so what the first step puts into
 * LastOpenedLevel or LastLevelState is what the second step builds the current record from. Fields
 * of the new record that get no value here keep their defaults.
 */
#include "state/save/SaveMigration.h"

#include <string>

#include "core/tools/DateTimeHelper.h"
#include "core/tools/PlovexLogger.h"
#include "state/configs/ConfigLevel.h"

namespace Corvans::Data {

DataGameState2 ConvertToVersion2(const DataGameState& old) {
  DataGameState2 s;
  s.Money = old.Money;
  s.HardCurrency = old.HardCurrency;
  s.TotalMoney = old.TotalMoney;
  s.CurrentLevel = old.CurrentLevel;
  s.WorldLevel = old.WorldLevel;
  s.CompletedUpgradeBaseTutorial = old.CompletedUpgradeBaseTutorial;
  s.AvailableWeaponIndex = old.AvailableWeaponIndex;
  s.LastEnemyReward = old.LastEnemyReward;
  s.TutorialUpgrades = old.TutorialUpgrades;
  s.AppClosedDateTime = old.AppClosedDateTime;
  s.CurrentBonusLevel = old.CurrentBonusLevel;
  s.CurrentNightMission = old.CurrentNightMission;
  s.BaseImprovementsIndexes = old.BaseImprovementsIndexes;
  s.MissionsState = old.MissionsState;
  // Not copied from the old record: the grenade and aid kit values start at 1 and
  // TutorialUpgradeBase below at 0, and the next conversion passes all three into TutorialState.
  s.TutorialGrenade = 1;
  s.TutorialAidKit = 1;
  // Both level states come from the old record's current level (its "Last" fields are not
  // read); an ability list of plain integers has already read as empty.
  DataLevelState level(old.LevelNumber, old.LevelAttack, old.LevelHealth, old.EnemyBases, old.WeaponIndexes,
                       old.CorvanStates);
  level.AbilityIndexes = old.AbilityIndexes;
  s.CurrentLevelState = level;
  s.LastLevelState = level;
  s.IsBonusNext = false;
  // The oldest record's CurrentLevel serves as the opened-level index from which ConvertToVersion3
  // rebuilds the level list.
  s.LastOpenedLevel = old.CurrentLevel;
  s.LastTimeHardForReward = 0;
  s.TutorialUpgradeBase = 0;
  s.LastTimeMoneyCollect = 0;
  return s;
}

DataGameState3 ConvertToVersion3(const DataGameState2& old, const Configs::ConfigCommonLevels& levels) {
  DataGameState3 s;
  s.Money = old.Money;
  s.HardCurrency = old.HardCurrency;
  s.LastTimeHardForReward = old.LastTimeHardForReward;
  s.CurrentLevel = old.CurrentLevel;
  s.LastTimeMoneyCollect = old.LastTimeMoneyCollect;
  s.LastEnemyReward = old.LastEnemyReward;
  s.BaseImprovementsIndexes = old.BaseImprovementsIndexes;
  s.AppClosedDateTime = Helpers::DateTimeHelper::TimeSecondsFrom(old.AppClosedDateTime);
  // n is an index that counts normal levels only, and each other level met moves it one further.
  // With n = 2 and an order of normal, normal, bonus, normal, the third entry raises n to 3 and
  // the loop adds four entries. A negative n leaves Levels empty.
  int n = old.LastOpenedLevel;
  if (n >= 0) {
    // The list cannot hold more levels than the order has (a corrupt count would otherwise
    // grow it without end).
    for (int j = 0; j <= n && j < levels.Count(); ++j) {
      s.Levels.push_back(DataLevelPointState{true});
      const Configs::ConfigLevel* level = levels.At(j);
      if (level != nullptr && !level->IsNormal()) ++n;
    }
    // The last level reached is open but not finished; the entries before it stay completed.
    if (!s.Levels.empty()) s.Levels.back().Completed = false;
    // n is the last index wanted, so n equal to Count() already means that one level is missing
    // from the order.
    if (n >= levels.Count()) {
      Plovex::Common::PlovexLogger logger("DataHelper", true);
      logger.LogWarning("the old save opened levels up to " + std::to_string(n) +
                        " of the level order (bonus levels counted), which holds " +
                        std::to_string(levels.Count()) +
                        " levels: its progress is converted as far as the order goes");
    }
  }
  s.LevelState = old.LastLevelState;
  s.MissionsState = old.MissionsState;
  s.SkinsState = old.SkinsState;
  s.TutorialState.CompletedUpgradeBaseTutorial = old.CompletedUpgradeBaseTutorial;
  s.TutorialState.TutorialUpgrades = old.TutorialUpgrades;
  s.TutorialState.TutorialGrenade = old.TutorialGrenade;
  s.TutorialState.TutorialAidKit = old.TutorialAidKit;
  s.TutorialState.TutorialUpgradeBase = old.TutorialUpgradeBase;
  return s;
}

}  // namespace Corvans::Data
