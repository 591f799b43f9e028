#pragma once
// The smaller parts of the save: skins owned and earned, tutorial flags, boss progress, and
// the opened levels.
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Data {

struct DataSkinState {
  int Id = 0;
  bool Opened = false;
  static void Describe(Engine::TypeBuilder<DataSkinState>& t);
};

struct DataSkinsState {
  int CurrentSkinId = 0;
  std::vector<DataSkinState> SkinStates;
  int CurrentProgressSkinIndex = 0;
  int CurrentProgressSkinSteps = 0;
  static void Describe(Engine::TypeBuilder<DataSkinsState>& t);
  // Nothing when the skin is already listed; an opened skin becomes the current one.
  void AddSkin(int skinId, bool opened);
};

struct DataTutorialState {
  bool CompletedUpgradeBaseTutorial = false;
  int TutorialUpgrades = 0;
  int TutorialGrenade = 0;
  int TutorialAidKit = 0;
  int TutorialUpgradeBase = 0;
  bool CompletedStartBonusLevelTutorial = false;
  bool CompletedGetDailyMissionsRewardTutorial = false;
  static void Describe(Engine::TypeBuilder<DataTutorialState>& t);
};

struct DataBossesState {
  int CurrentBoss = 0;
  static void Describe(Engine::TypeBuilder<DataBossesState>& t);
};

struct DataLevelPointState {
  bool Completed = false;
  static void Describe(Engine::TypeBuilder<DataLevelPointState>& t);
};

}  // namespace Corvans::Data
