/*
 * Lists the fields of the two older save records, and the names of the bonus-level statuses they
 * contain, for the type builder. Both Describe methods name fields in the order the structs
 * declare them. The records overlap in currency, level and tutorial fields but differ in how they
 * hold a level: DataGameState spreads it over loose fields, while DataGameState2 nests two
 * DataLevelState values.
 */
#include "state/data/LegacyGameStates.h"

#include "engine/data/TypeBuilder.h"
#include "platform/time/DateTimeCodec.h"

namespace Corvans::Data {

namespace {
// Pairs a status name with its enum value. A status added to the enum needs an entry here as well,
// or a lookup through this table will not find it.
const Engine::EnumEntry<BonusLevelStatus> kStatuses[] = {{"NOT_AVAILABLE", BonusLevelStatus::NOT_AVAILABLE},
                                                         {"AVAILABLE", BonusLevelStatus::AVAILABLE},
                                                         {"COMPLETED", BonusLevelStatus::COMPLETED},
                                                         {"NOT_COMPLETED", BonusLevelStatus::NOT_COMPLETED}};
}  // namespace

// The unnamed pointer is never read; its type alone picks this overload among the EnumEntries
// functions of other enums. The span stays valid for the whole run because it views a static
// array.
std::span<const Engine::EnumEntry<BonusLevelStatus>> EnumEntries(BonusLevelStatus*) { return kStatuses; }

void DataGameState2::Describe(Engine::TypeBuilder<DataGameState2>& t) {
  using S = DataGameState2;
  // The strings are independent of the C++ identifiers: renaming a member leaves the described
  // name as it was, while editing a string changes the name under which the field is known to the
  // builder.
  t.Field("Money", &S::Money)
      .Field("HardCurrency", &S::HardCurrency)
      .Field("TotalMoney", &S::TotalMoney)
      .Field("CurrentLevel", &S::CurrentLevel)
      .Field("WorldLevel", &S::WorldLevel)
      .Field("CurrentBonusLevel", &S::CurrentBonusLevel)
      .Field("CurrentNightMission", &S::CurrentNightMission)
      .Field("CompletedUpgradeBaseTutorial", &S::CompletedUpgradeBaseTutorial)
      .Field("BaseImprovementsIndexes", &S::BaseImprovementsIndexes)
      .Field("AppClosedDateTime", &S::AppClosedDateTime)
      .Field("AvailableWeaponIndex", &S::AvailableWeaponIndex)
      .Field("CurrentLevelState", &S::CurrentLevelState)
      .Field("LastLevelState", &S::LastLevelState)
      .Field("LastEnemyReward", &S::LastEnemyReward)
      .Field("LastTimeHardForReward", &S::LastTimeHardForReward)
      .Field("MissionsState", &S::MissionsState)
      .Field("TutorialUpgrades", &S::TutorialUpgrades)
      .Field("LastOpenedLevel", &S::LastOpenedLevel)
      .Field("IsBonusNext", &S::IsBonusNext)
      .Field("TutorialGrenade", &S::TutorialGrenade)
      .Field("TutorialAidKit", &S::TutorialAidKit)
      .Field("SkinsState", &S::SkinsState)
      .Field("TutorialUpgradeBase", &S::TutorialUpgradeBase)
      .Field("LastTimeMoneyCollect", &S::LastTimeMoneyCollect);
}

// Seven level fields appear twice, plain and with a Last prefix: number, attack, health, enemy
// bases, abilities, weapons and corvan states. A change to one set usually concerns its twin too.
// BaseImprovementsIndexes has no twin.
void DataGameState::Describe(Engine::TypeBuilder<DataGameState>& t) {
  using S = DataGameState;
  // SkinsState, TutorialUpgradeBase, LastTimeHardForReward and LastTimeMoneyCollect exist only in
  // DataGameState2, so a record of this type has no value to offer for them.
  t.Field("Money", &S::Money)
      .Field("HardCurrency", &S::HardCurrency)
      .Field("TotalMoney", &S::TotalMoney)
      .Field("CurrentLevel", &S::CurrentLevel)
      .Field("WorldLevel", &S::WorldLevel)
      .Field("CurrentBonusLevel", &S::CurrentBonusLevel)
      .Field("CurrentNightMission", &S::CurrentNightMission)
      .Field("CompletedUpgradeBaseTutorial", &S::CompletedUpgradeBaseTutorial)
      .Field("LevelNumber", &S::LevelNumber)
      .Field("LevelAttack", &S::LevelAttack)
      .Field("LevelHealth", &S::LevelHealth)
      .Field("AppClosedDateTime", &S::AppClosedDateTime)
      .Field("AvailableWeaponIndex", &S::AvailableWeaponIndex)
      .Field("EnemyBases", &S::EnemyBases)
      .Field("AbilityIndexes", &S::AbilityIndexes)
      .Field("BaseImprovementsIndexes", &S::BaseImprovementsIndexes)
      .Field("WeaponIndexes", &S::WeaponIndexes)
      .Field("CorvanStates", &S::CorvanStates)
      .Field("LastEnemyReward", &S::LastEnemyReward)
      .Field("MissionsState", &S::MissionsState)
      .Field("TutorialUpgrades", &S::TutorialUpgrades)
      .Field("LastOpenedLevel", &S::LastOpenedLevel)
      .Field("IsBonusNext", &S::IsBonusNext)
      .Field("LastLevelNumber", &S::LastLevelNumber)
      .Field("LastLevelAttack", &S::LastLevelAttack)
      .Field("LastLevelHealth", &S::LastLevelHealth)
      .Field("LastEnemyBases", &S::LastEnemyBases)
      .Field("LastAbilityIndexes", &S::LastAbilityIndexes)
      .Field("LastWeaponIndexes", &S::LastWeaponIndexes)
      .Field("LastCorvanStates", &S::LastCorvanStates)
      .Field("TutorialGrenade", &S::TutorialGrenade)
      .Field("TutorialAidKit", &S::TutorialAidKit);
}

}  // namespace Corvans::Data
