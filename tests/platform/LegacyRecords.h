#pragma once
// Test-local mirrors of the records in tests/fixtures/nrbf (written by .NET's BinaryFormatter
// under Mono): the classes and fields of the fixtures' README, in that order. The game's own
// records are defined with the game state; these carry the .NET names through TypeBuilder::Name(), so the
// fixtures map onto them exactly as they will onto the real ones.
#include <cstdint>
#include <string>
#include <vector>

#include "core/types/AbilityType.h"
#include "core/types/MissionType.h"
#include "engine/data/TypeBuilder.h"
#include "platform/time/DateTime.h"
#include "platform/time/DateTimeCodec.h"

namespace Corvans::Data {
// The legacy enum of the older saves.
enum class BonusLevelStatus : int32_t { NOT_AVAILABLE = 0, AVAILABLE = 1, COMPLETED = 2, NOT_COMPLETED = 3 };
}  // namespace Corvans::Data

namespace Legacy {

using Corvans::Configs::AbilityType;
using Corvans::Data::BonusLevelStatus;
using Corvans::Missions::MissionType;

struct DataEnemyBase {
  int32_t Index = 0;
  bool Completed = false;
  static void Describe(Engine::TypeBuilder<DataEnemyBase>& t) {
    t.Name("Corvans.Data.DataEnemyBase")
        .Field("Index", &DataEnemyBase::Index)
        .Field("Completed", &DataEnemyBase::Completed);
  }
};

struct AbilityLevel {
  AbilityType Type = AbilityType::ATACK;
  int32_t Level = 0;
  static void Describe(Engine::TypeBuilder<AbilityLevel>& t) {
    t.Name("Corvans.Data.Items.AbilityLevel")
        .Field("Type", &AbilityLevel::Type)
        .Field("Level", &AbilityLevel::Level);
  }
};

struct DataCorvanState {
  int32_t SoldierId = 0;
  int32_t KillCount = 0;
  static void Describe(Engine::TypeBuilder<DataCorvanState>& t) {
    t.Name("Corvans.Data.DataCorvanState")
        .Field("SoldierId", &DataCorvanState::SoldierId)
        .Field("KillCount", &DataCorvanState::KillCount);
  }
};

struct DataLevelState {
  int32_t LevelIndex = 0;
  int32_t LevelNumber = 0;
  int32_t LevelAttack = 0;
  int32_t LevelHealth = 0;
  std::vector<DataEnemyBase> EnemyBases;
  std::vector<AbilityLevel> AbilityIndexes;
  std::vector<int32_t> WeaponIndexes;
  std::vector<DataCorvanState> CorvanStates;
  static void Describe(Engine::TypeBuilder<DataLevelState>& t) {
    t.Name("Corvans.Data.DataLevelState")
        .Field("LevelIndex", &DataLevelState::LevelIndex)
        .Field("LevelNumber", &DataLevelState::LevelNumber)
        .Field("LevelAttack", &DataLevelState::LevelAttack)
        .Field("LevelHealth", &DataLevelState::LevelHealth)
        .Field("EnemyBases", &DataLevelState::EnemyBases)
        .Field("AbilityIndexes", &DataLevelState::AbilityIndexes)
        .Field("WeaponIndexes", &DataLevelState::WeaponIndexes)
        .Field("CorvanStates", &DataLevelState::CorvanStates);
  }
};

struct MissionData {
  MissionType Type = MissionType::KILL_ENEMIES;
  std::string Title;
  std::string Description;
  static void Describe(Engine::TypeBuilder<MissionData>& t) {
    t.Name("Corvans.Missions.MissionData")
        .Field("Type", &MissionData::Type)
        .Field("Title", &MissionData::Title)
        .Field("Description", &MissionData::Description);
  }
};

struct DataMissionState {
  MissionData Config;
  int32_t Value = 0;
  int32_t CurrentValue = 0;
  bool Complete = false;
  bool Rewarded = false;
  static void Describe(Engine::TypeBuilder<DataMissionState>& t) {
    t.Name("Corvans.Missions.DataMissionState")
        .Field("Config", &DataMissionState::Config)
        .Field("Value", &DataMissionState::Value)
        .Field("CurrentValue", &DataMissionState::CurrentValue)
        .Field("Complete", &DataMissionState::Complete)
        .Field("Rewarded", &DataMissionState::Rewarded);
  }
};

struct DataMissionsSave {
  std::vector<DataMissionState> States;
  bool StarterPool = false;
  int32_t NextMissionIndex = 0;
  int64_t GenerationTime = 0;
  bool Rewarded = false;
  int32_t DaysCounter = 0;
  int64_t StartTimeRewardUsing = 0;
  int64_t EndTimeRewardUsing = 0;
  static void Describe(Engine::TypeBuilder<DataMissionsSave>& t) {
    t.Name("Corvans.Missions.DataMissionsSave")
        .Field("States", &DataMissionsSave::States)
        .Field("StarterPool", &DataMissionsSave::StarterPool)
        .Field("NextMissionIndex", &DataMissionsSave::NextMissionIndex)
        .Field("GenerationTime", &DataMissionsSave::GenerationTime)
        .Field("Rewarded", &DataMissionsSave::Rewarded)
        .Field("DaysCounter", &DataMissionsSave::DaysCounter)
        .Field("StartTimeRewardUsing", &DataMissionsSave::StartTimeRewardUsing)
        .Field("EndTimeRewardUsing", &DataMissionsSave::EndTimeRewardUsing);
  }
};

struct DataSkinState {
  int32_t Id = 0;
  bool Opened = false;
  static void Describe(Engine::TypeBuilder<DataSkinState>& t) {
    t.Name("Corvans.Data.DataSkinState")
        .Field("Id", &DataSkinState::Id)
        .Field("Opened", &DataSkinState::Opened);
  }
};

struct DataSkinsState {
  int32_t CurrentSkinId = 0;
  std::vector<DataSkinState> SkinStates;
  int32_t CurrentProgressSkinIndex = 0;
  int32_t CurrentProgressSkinSteps = 0;
  static void Describe(Engine::TypeBuilder<DataSkinsState>& t) {
    t.Name("Corvans.Data.DataSkinsState")
        .Field("CurrentSkinId", &DataSkinsState::CurrentSkinId)
        .Field("SkinStates", &DataSkinsState::SkinStates)
        .Field("CurrentProgressSkinIndex", &DataSkinsState::CurrentProgressSkinIndex)
        .Field("CurrentProgressSkinSteps", &DataSkinsState::CurrentProgressSkinSteps);
  }
};

struct DataGameState2 {
  int64_t Money = 0;
  int32_t HardCurrency = 0;
  int64_t TotalMoney = 0;
  int32_t CurrentLevel = 0;
  int32_t WorldLevel = 0;
  std::vector<BonusLevelStatus> CurrentBonusLevel;
  std::vector<BonusLevelStatus> CurrentNightMission;
  bool CompletedUpgradeBaseTutorial = false;
  std::vector<int32_t> BaseImprovementsIndexes;
  Platform::DateTime AppClosedDateTime;
  int32_t AvailableWeaponIndex = 0;
  DataLevelState CurrentLevelState;
  DataLevelState LastLevelState;
  int64_t LastEnemyReward = 0;
  int64_t LastTimeHardForReward = 0;
  DataMissionsSave MissionsState;
  int32_t TutorialUpgrades = 0;
  int32_t LastOpenedLevel = 0;
  bool IsBonusNext = false;
  int32_t TutorialGrenade = 0;
  int32_t TutorialAidKit = 0;
  DataSkinsState SkinsState;
  int32_t TutorialUpgradeBase = 0;
  int64_t LastTimeMoneyCollect = 0;
  static void Describe(Engine::TypeBuilder<DataGameState2>& t) {
    using S = DataGameState2;
    t.Name("Corvans.Data.DataGameState2")
        .Field("Money", &S::Money)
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
};

struct DataGameState {
  int64_t Money = 0;
  int32_t HardCurrency = 0;
  int64_t TotalMoney = 0;
  int32_t CurrentLevel = 0;
  int32_t WorldLevel = 0;
  std::vector<BonusLevelStatus> CurrentBonusLevel;
  std::vector<BonusLevelStatus> CurrentNightMission;
  bool CompletedUpgradeBaseTutorial = false;
  int32_t LevelNumber = 0;
  int32_t LevelAttack = 0;
  int32_t LevelHealth = 0;
  Platform::DateTime AppClosedDateTime;
  int32_t AvailableWeaponIndex = 0;
  std::vector<DataEnemyBase> EnemyBases;
  std::vector<AbilityLevel> AbilityIndexes;
  std::vector<int32_t> BaseImprovementsIndexes;
  std::vector<int32_t> WeaponIndexes;
  std::vector<DataCorvanState> CorvanStates;
  int64_t LastEnemyReward = 0;
  DataMissionsSave MissionsState;
  int32_t TutorialUpgrades = 0;
  int32_t LastOpenedLevel = 0;
  bool IsBonusNext = false;
  int32_t LastLevelNumber = 0;
  int32_t LastLevelAttack = 0;
  int32_t LastLevelHealth = 0;
  std::vector<DataEnemyBase> LastEnemyBases;
  std::vector<AbilityLevel> LastAbilityIndexes;
  std::vector<int32_t> LastWeaponIndexes;
  std::vector<DataCorvanState> LastCorvanStates;
  int32_t TutorialGrenade = 0;
  int32_t TutorialAidKit = 0;
  static void Describe(Engine::TypeBuilder<DataGameState>& t) {
    using S = DataGameState;
    t.Name("Corvans.Data.DataGameState")
        .Field("Money", &S::Money)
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
};

struct RemoteConfigs {
  std::string ABSegment;
  std::string BalanceVariant;
  std::string LevelsVariant;
  bool TutorialStartFirstBonusLevel = false;
  static void Describe(Engine::TypeBuilder<RemoteConfigs>& t) {
    t.Name("Corvans.Data.RemoteConfigs")
        .Field("ABSegment", &RemoteConfigs::ABSegment)
        .Field("BalanceVariant", &RemoteConfigs::BalanceVariant)
        .Field("LevelsVariant", &RemoteConfigs::LevelsVariant)
        .Field("TutorialStartFirstBonusLevel", &RemoteConfigs::TutorialStartFirstBonusLevel);
  }
};

struct AppInfo {
  std::string Device;
  std::string Os;
  std::string OsVersion;
  std::string AppVersion;
  std::string Region;
  std::string idfa;
  std::string adid;
  static void Describe(Engine::TypeBuilder<AppInfo>& t) {
    t.Name("Corvans.Helpers.AppInfo")
        .Field("Device", &AppInfo::Device)
        .Field("Os", &AppInfo::Os)
        .Field("OsVersion", &AppInfo::OsVersion)
        .Field("AppVersion", &AppInfo::AppVersion)
        .Field("Region", &AppInfo::Region)
        .Field("idfa", &AppInfo::idfa)
        .Field("adid", &AppInfo::adid);
  }
};

}  // namespace Legacy
