#pragma once
// The game's technical tuning, scene indexes, effect templates, debug switches and build
// flags, with the remote configuration used before and without a fetch.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "state/data/RemoteConfigs.h"

namespace Engine {
class Material;
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Sprite;
}
}  // namespace Engine

namespace Corvans::Configs {

class GameSettings : public Engine::Asset {
 public:
  // Debug switches and build flags.
  bool DebugGameState = false;
  bool DisableWorldUI = false;
  bool LogEnabledAdService = false;
  bool ShowUpgradeLevel = false;
  bool DebugLanguageOn = false;
  std::string DebugLanguage;
  bool IsSaveGame = true;
  std::string PathSaves;
  bool ForceDefaultRemoteConfig = false;
  bool ChinaBuild = false;
  bool HardForReward = false;
  bool DebugAd = false;
  std::string AdMediationKeyAndroid;
  // Battle tuning.
  float SearchEnemyRange = 0;
  float SearchShelterRange = 0;
  float SoldierFindRange = 0;
  float BulletSpeed = 3;
  float MaxBulletDistance = 20;
  float DeathTime = 3;
  float SoldierInitImmunityTyme = 2;
  Engine::AssetRef<Engine::Template> TemplateAirStrike;
  Engine::AssetRef<Engine::Template> TemplateGrenade;
  Engine::AssetRef<Engine::Template> TemplateExplosion;
  float ExplosionLifeTime = 3;
  float ReloadTimeStart = 1;
  float ReloadTimeEnd = 1;
  float MovingNormalSpeed = 0;
  float MovingAttackSpeed = 0;
  Engine::AssetRef<Engine::Template> TemplateRetratArrow;
  Engine::AssetRef<Engine::Template> TemplateHealingPoint;
  float MinDistanceToControlGroup = 0;
  float MaxDistanceToControlGroup = 0;
  float MaxExplosionDealy = 0;
  float RetreatMessageCondition = 0.2f;
  float UseHealMessageCondition = 0.5f;
  float DamageEffectCondition = 0.2f;
  float ShelterCommanderDistance = 1.5f;
  std::vector<Engine::AssetRef<Engine::Material>> RankMaterials;
  float NightMissionMinimalDistance = 1;
  float NightMissionDangerTime = 2;
  float NightMissionLoseTime = 2;
  // Camera, scenes and interface.
  float Size_FHD = 0;
  float Max_Size_FHD = 0;
  float Size_iPhoneX = 0;
  float Max_Size_iPhoneX = 0;
  float AspectRatioEdge = 0;
  float LoadingScreenTime = 2;
  int IndexMenuScene = 1;
  int IndexUpgradeBaseScene = 7;
  int IndexSkinsScene = 8;
  bool FTUEShowMap = false;
  int LevelsToShowRoad = 1;
  std::vector<Engine::AssetRef<Engine::UI::Sprite>> LevelIcons;
  int TargetFrameRate = 60;
  float TutorialAbilityTime = 0;
  Data::RemoteConfigs defaultRemoteConfig;

  static void Describe(Engine::TypeBuilder<GameSettings>& t);

  // The tall-screen size below AspectRatioEdge, else the ordinary one (both log the aspect).
  float GetCameraSize(float aspect) const;
  float GetCameraMaxSize(float aspect) const;
  // The material of a rank, the rank clamped to the authored list; null when there is none.
  const Engine::AssetRef<Engine::Material>& GetRankSkin(int rank) const;
  Data::RemoteConfigs LoadRemoteConfig() const { return Data::RemoteConfigs::LoadConfig(defaultRemoteConfig); }
  // Maintenance for designers and testers: removes the save files of every version.
  void ClearSaves() const;
  // Maintenance: deletes every key of the preferences store.
  void ClearPreferences() const;
};

}  // namespace Corvans::Configs
