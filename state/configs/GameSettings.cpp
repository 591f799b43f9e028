/*
 * Registers the game's settings as named fields and implements the few operations that need more
 * than reading one. The camera queries choose between two authored sizes by aspect ratio, the rank
 * query picks a material from a list, and the two clearing methods wipe separate stores: save
 * files and preferences. The methods are const because they leave the settings themselves
 * unchanged, though the clearing ones delete stored data.
 */
#include "state/configs/GameSettings.h"

#include <algorithm>
#include <charconv>

#include "core/persistence/ToolSaver.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "platform/storage/Preferences.h"
#include "state/data/DataGameState3.h"
#include "state/data/LegacyGameStates.h"

namespace Corvans::Configs {

namespace {
// Built on first use, so it does not depend on the order in which globals of different files are
// constructed.
Plovex::Common::PlovexLogger& logger() {
  static Plovex::Common::PlovexLogger l("GameSettings", true);
  return l;
}

std::string FloatText(float v) {
  char buf[32];
  // Writes the shortest text that reads back as the same float, whatever the locale. No
  // terminating zero is written, so the string must be built from the range up to r.ptr; 32
  // characters are ample for a float.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

void GameSettings::Describe(Engine::TypeBuilder<GameSettings>& t) {
  using G = GameSettings;
  // The strings repeat the members' spelling exactly, odd ones such as SoldierInitImmunityTyme and
  // TemplateRetratArrow included. A rename has to change both the string and the member pointer to
  // keep them alike.
  t.Field("DebugGameState", &G::DebugGameState)
      .Field("DisableWorldUI", &G::DisableWorldUI)
      .Field("LogEnabledAdService", &G::LogEnabledAdService)
      .Field("ShowUpgradeLevel", &G::ShowUpgradeLevel)
      .Field("DebugLanguageOn", &G::DebugLanguageOn)
      .Field("DebugLanguage", &G::DebugLanguage)
      .Field("IsSaveGame", &G::IsSaveGame)
      .Field("PathSaves", &G::PathSaves)
      .Field("ForceDefaultRemoteConfig", &G::ForceDefaultRemoteConfig)
      .Field("ChinaBuild", &G::ChinaBuild)
      .Field("HardForReward", &G::HardForReward)
      .Field("DebugAd", &G::DebugAd)
      .Field("AdMediationKeyAndroid", &G::AdMediationKeyAndroid)
      .Field("SearchEnemyRange", &G::SearchEnemyRange)
      .Field("SearchShelterRange", &G::SearchShelterRange)
      .Field("SoldierFindRange", &G::SoldierFindRange)
      .Field("BulletSpeed", &G::BulletSpeed)
      .Field("MaxBulletDistance", &G::MaxBulletDistance)
      .Field("DeathTime", &G::DeathTime)
      .Field("SoldierInitImmunityTyme", &G::SoldierInitImmunityTyme)
      .Field("TemplateAirStrike", &G::TemplateAirStrike)
      .Field("TemplateGrenade", &G::TemplateGrenade)
      .Field("TemplateExplosion", &G::TemplateExplosion)
      .Field("ExplosionLifeTime", &G::ExplosionLifeTime)
      .Field("ReloadTimeStart", &G::ReloadTimeStart)
      .Field("ReloadTimeEnd", &G::ReloadTimeEnd)
      .Field("MovingNormalSpeed", &G::MovingNormalSpeed)
      .Field("MovingAttackSpeed", &G::MovingAttackSpeed)
      .Field("TemplateRetratArrow", &G::TemplateRetratArrow)
      .Field("TemplateHealingPoint", &G::TemplateHealingPoint)
      .Field("MinDistanceToControlGroup", &G::MinDistanceToControlGroup)
      .Field("MaxDistanceToControlGroup", &G::MaxDistanceToControlGroup)
      .Field("MaxExplosionDealy", &G::MaxExplosionDealy)
      .Field("RetreatMessageCondition", &G::RetreatMessageCondition)
      .Field("UseHealMessageCondition", &G::UseHealMessageCondition)
      .Field("DamageEffectCondition", &G::DamageEffectCondition)
      .Field("ShelterCommanderDistance", &G::ShelterCommanderDistance)
      .Field("RankMaterials", &G::RankMaterials)
      .Field("NightMissionMinimalDistance", &G::NightMissionMinimalDistance)
      .Field("NightMissionDangerTime", &G::NightMissionDangerTime)
      .Field("NightMissionLoseTime", &G::NightMissionLoseTime)
      .Field("Size_FHD", &G::Size_FHD)
      .Field("Max_Size_FHD", &G::Max_Size_FHD)
      .Field("Size_iPhoneX", &G::Size_iPhoneX)
      .Field("Max_Size_iPhoneX", &G::Max_Size_iPhoneX)
      .Field("AspectRatioEdge", &G::AspectRatioEdge)
      .Field("LoadingScreenTime", &G::LoadingScreenTime)
      .Field("IndexMenuScene", &G::IndexMenuScene)
      .Field("IndexUpgradeBaseScene", &G::IndexUpgradeBaseScene)
      .Field("IndexSkinsScene", &G::IndexSkinsScene)
      .Field("FTUEShowMap", &G::FTUEShowMap)
      .Field("LevelsToShowRoad", &G::LevelsToShowRoad)
      .Field("LevelIcons", &G::LevelIcons)
      .Field("TargetFrameRate", &G::TargetFrameRate)
      .Field("TutorialAbilityTime", &G::TutorialAbilityTime)
      .Field("defaultRemoteConfig", &G::defaultRemoteConfig);
}

float GameSettings::GetCameraSize(float aspect) const {
  // The level is tested first so that the text is not built when debug output is off.
  if (logger().WritesDebug()) logger().LogDebug("Aspect ratio: " + FloatText(aspect));
  // The comparison is strict: with an edge of 0.5, an aspect of 0.46 takes the iPhoneX size, while
  // exactly 0.5 takes the FHD one.
  return aspect < AspectRatioEdge ? Size_iPhoneX : Size_FHD;
}

float GameSettings::GetCameraMaxSize(float aspect) const {
  if (logger().WritesDebug()) logger().LogDebug("Aspect ratio: " + FloatText(aspect));
  // Uses the same edge and comparison as GetCameraSize, so the size and its maximum come from the
  // same screen class. Change both together.
  return aspect < AspectRatioEdge ? Max_Size_iPhoneX : Max_Size_FHD;
}

const Engine::AssetRef<Engine::Material>& GameSettings::GetRankSkin(int rank) const {
  // The method returns a reference, so the empty result must be an object that outlives the call.
  static const Engine::AssetRef<Engine::Material> none;
  // Must come before the clamp: with an empty list `last` would be -1, and std::clamp is undefined
  // when the upper bound is below the lower.
  if (RankMaterials.empty()) return none;
  int last = static_cast<int>(RankMaterials.size()) - 1;
  // With four materials, rank 7 gives index 3 and rank -1 gives index 0. The reference points into
  // RankMaterials and is good only while that vector is not changed.
  return RankMaterials[static_cast<size_t>(std::clamp(rank, 0, last))];
}

void GameSettings::ClearSaves() const {
  auto& saver = Plovex::Common::ToolSaver::Instance();
  // The three calls share one path and differ only in the record type, so a new save version needs
  // its own line here.
  saver.Delete<Data::DataGameState>(PathSaves);
  saver.Delete<Data::DataGameState2>(PathSaves);
  saver.Delete<Data::DataGameState3>(PathSaves);
  logger().LogDebug("All saves were removed...");
}

void GameSettings::ClearPreferences() const {
  Platform::Preferences::DeleteAll();
  // Save follows DeleteAll so that the emptied state is what gets saved.
  Platform::Preferences::Save();
  logger().LogDebug("All preferences were removed");
}

}  // namespace Corvans::Configs
