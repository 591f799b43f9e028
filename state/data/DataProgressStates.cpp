/*
 * Describes the smaller progress records to the type builder and holds the one rule for growing
 * the skin list. The descriptions only bind names to members; AddSkin is the sole function here
 * that changes data, keeping ids in SkinStates unique as long as entries are added through it.
 */
#include "state/data/DataProgressStates.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Data {

void DataSkinState::Describe(Engine::TypeBuilder<DataSkinState>& t) {
  t.Field("Id", &DataSkinState::Id).Field("Opened", &DataSkinState::Opened);
}

void DataSkinsState::Describe(Engine::TypeBuilder<DataSkinsState>& t) {
  t.Field("CurrentSkinId", &DataSkinsState::CurrentSkinId)
      .Field("SkinStates", &DataSkinsState::SkinStates)
      .Field("CurrentProgressSkinIndex", &DataSkinsState::CurrentProgressSkinIndex)
      .Field("CurrentProgressSkinSteps", &DataSkinsState::CurrentProgressSkinSteps);
}

void DataSkinsState::AddSkin(int skinId, bool opened) {
  // The first entry with this id ends the call, so a repeat with opened set to true changes
  // neither that entry's Opened nor CurrentSkinId.
  for (const DataSkinState& s : SkinStates)
    if (s.Id == skinId) return;
  SkinStates.push_back({skinId, opened});
  // On an empty list AddSkin(3, true) makes 3 current; a following AddSkin(4, false) lists 4 and
  // leaves 3 current.
  if (opened) CurrentSkinId = skinId;
}

void DataTutorialState::Describe(Engine::TypeBuilder<DataTutorialState>& t) {
  t.Field("CompletedUpgradeBaseTutorial", &DataTutorialState::CompletedUpgradeBaseTutorial)
      .Field("TutorialUpgrades", &DataTutorialState::TutorialUpgrades)
      .Field("TutorialGrenade", &DataTutorialState::TutorialGrenade)
      .Field("TutorialAidKit", &DataTutorialState::TutorialAidKit)
      .Field("TutorialUpgradeBase", &DataTutorialState::TutorialUpgradeBase)
      .Field("CompletedStartBonusLevelTutorial", &DataTutorialState::CompletedStartBonusLevelTutorial)
      .Field("CompletedGetDailyMissionsRewardTutorial", &DataTutorialState::CompletedGetDailyMissionsRewardTutorial);
}

void DataBossesState::Describe(Engine::TypeBuilder<DataBossesState>& t) {
  t.Field("CurrentBoss", &DataBossesState::CurrentBoss);
}

void DataLevelPointState::Describe(Engine::TypeBuilder<DataLevelPointState>& t) {
  t.Field("Completed", &DataLevelPointState::Completed);
}

}  // namespace Corvans::Data
