/*
 * Declares the layouts of two older saves as plain data, with a status enum they share. Neither
 * struct has logic beyond Describe, which exposes its members to the type builder. Both embed
 * DataMissionsSave, and DataGameState2 also embeds DataSkinsState, so an edit to those shared
 * types alters what these old layouts contain.
 */
#pragma once
// The two older versions of the save, found on devices as binary files and converted to the
// current record once, then deleted.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/data/EnumEntry.h"
#include "platform/time/DateTime.h"
#include "state/data/DataLevelState.h"
#include "state/data/DataMissionsSave.h"
#include "state/data/DataProgressStates.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Data {

// The numbers are written out so that reordering the names cannot shift a value.
enum class BonusLevelStatus { NOT_AVAILABLE = 0, AVAILABLE = 1, COMPLETED = 2, NOT_COMPLETED = 3 };
// Overload chosen by the pointer's type; the argument carries no data.
std::span<const Engine::EnumEntry<BonusLevelStatus>> EnumEntries(BonusLevelStatus*);

struct DataGameState2 {
  int64_t Money = 0;
  int HardCurrency = 0;
  int64_t TotalMoney = 0;
  int CurrentLevel = 0;
  int WorldLevel = 0;
  std::vector<BonusLevelStatus> CurrentBonusLevel;
  std::vector<BonusLevelStatus> CurrentNightMission;
  // The tutorial fields lie loose among the others here, while DataTutorialState groups fields of
  // the same names.
  bool CompletedUpgradeBaseTutorial = false;
  std::vector<int> BaseImprovementsIndexes;
  Platform::DateTime AppClosedDateTime;
  int AvailableWeaponIndex = 0;
  // The level in play and the previous one share a type, where DataGameState has two parallel sets
  // of loose fields.
  DataLevelState CurrentLevelState;
  DataLevelState LastLevelState;
  int64_t LastEnemyReward = 0;
  // A bare integer, unlike AppClosedDateTime, so the two cannot be compared without a conversion.
  int64_t LastTimeHardForReward = 0;
  Missions::DataMissionsSave MissionsState;
  int TutorialUpgrades = 0;
  int LastOpenedLevel = 0;
  bool IsBonusNext = false;
  int TutorialGrenade = 0;
  int TutorialAidKit = 0;
  DataSkinsState SkinsState;
  int TutorialUpgradeBase = 0;
  int64_t LastTimeMoneyCollect = 0;

  static void Describe(Engine::TypeBuilder<DataGameState2>& t);
};

struct DataGameState {
  int64_t Money = 0;
  int HardCurrency = 0;
  int64_t TotalMoney = 0;
  int CurrentLevel = 0;
  int WorldLevel = 0;
  std::vector<BonusLevelStatus> CurrentBonusLevel;
  std::vector<BonusLevelStatus> CurrentNightMission;
  bool CompletedUpgradeBaseTutorial = false;
  // The level's number, attack and health, with the lists further down, form one set; the Last
  // fields below mirror it member for member.
  int LevelNumber = 0;
  int LevelAttack = 0;
  int LevelHealth = 0;
  Platform::DateTime AppClosedDateTime;
  int AvailableWeaponIndex = 0;
  std::vector<DataEnemyBase> EnemyBases;
  // Still older files hold plain integers here; those read as an empty list.
  std::vector<Items::AbilityLevel> AbilityIndexes;
  std::vector<int> BaseImprovementsIndexes;
  std::vector<int> WeaponIndexes;
  std::vector<DataCorvanState> CorvanStates;
  int64_t LastEnemyReward = 0;
  Missions::DataMissionsSave MissionsState;
  int TutorialUpgrades = 0;
  int LastOpenedLevel = 0;
  bool IsBonusNext = false;
  int LastLevelNumber = 0;
  int LastLevelAttack = 0;
  int LastLevelHealth = 0;
  std::vector<DataEnemyBase> LastEnemyBases;
  std::vector<Items::AbilityLevel> LastAbilityIndexes;
  std::vector<int> LastWeaponIndexes;
  std::vector<DataCorvanState> LastCorvanStates;
  int TutorialGrenade = 0;
  int TutorialAidKit = 0;

  static void Describe(Engine::TypeBuilder<DataGameState>& t);
};

}  // namespace Corvans::Data
