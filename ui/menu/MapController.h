#pragma once
// The menu's level map: one tappable point per level of the campaign (StandartLevelPoints:
// levels 1, 2, 3 ... in order) joined by roads, scrolled by UICameraScroll between the limits
// this controller computes. It runs the menu's loading handshake (MenuLoading), then either
// starts the tutorial level at once (a new player, unless GameSettings.FTUEShowMap) or
// uncovers the map. Choosing a point selects it; the play button opens the chosen level's
// scene (ConfigLevel.SceneName); replaying an earlier level passes through the restart offer.
//
// What the points show follows the opened levels (DataGameState.Levels): completed, passed
// but not completed, the newest opened level, locked; the selected one is CurrentLevel at
// first. The roads up to the newest opened level are shown, the last one animated.
//
// A component that subscribes to the bus while enabled and registers itself in the registry.
#include <memory>
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/menu/MenuLoading.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Button;
class Sprite;
}  // namespace UI
}  // namespace Engine

namespace Corvans::Configs {
class ConfigLevel;
class ConfigMain;
class GameSettings;
}  // namespace Corvans::Configs

namespace Corvans::Entities {
class LevelMapPoint;
}

namespace Corvans::UI {
class UISelectedLevelPanel;
}

namespace Corvans::Controllers {

class DataHelper;

class MapController : public Engine::Component,
                      public Plovex::Common::IReceive<Helpers::SignalRemoteConfigFetched>,
                      public Plovex::Common::IReceive<SignalUIChooseLevel> {
 public:
  static constexpr float kCameraMoveTime = 1.5f;  // the opening sweep to the newest level
  static constexpr float kRoadBlockDelay = 0.5f;  // between two blocks of the road animation
  static constexpr float kRoadPunchTime = 0.6f;

  Engine::Ref<Engine::SceneObject> LoadingScreen;
  Engine::Ref<Engine::SceneObject> ButtonStartMission;
  Engine::Ref<Engine::SceneObject> ButtonRestartMission;
  Engine::Ref<Engine::SceneObject> ButtonOpenSkins;
  Engine::Ref<Engine::SceneObject> UpgradeBaseNotification;
  std::vector<Engine::Ref<Engine::SceneObject>> TutorialUpgradeBaseGO;
  std::vector<Engine::Ref<Entities::LevelMapPoint>> StandartLevelPoints;
  std::vector<Engine::Ref<Entities::LevelMapPoint>> HelicopterLevelPoints;
  std::vector<Engine::Ref<Entities::LevelMapPoint>> NightLevelPoints;
  // The card of the chosen level, and the icons of the level types (by LevelType value).
  Engine::Ref<UI::UISelectedLevelPanel> SelectedLevelPanel;
  std::vector<Engine::AssetRef<Engine::UI::Sprite>> LevelTypeIcons;
  // Computed at creation: the scroll range of the camera's z.
  float MinCamaraZPosition = 0;
  float MaxCamaraZPosition = 0;

  static void Describe(Engine::TypeBuilder<MapController>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void HandleSignal(const Helpers::SignalRemoteConfigFetched& signal) override;
  void HandleSignal(const SignalUIChooseLevel& signal) override;

  // Buttons.
  void OnClickPlay();
  void OnClickReplay();
  void OnClickUpgradeBase();
  void OnClickOpenSkins();

  // Opens the scene of the chosen level; false (and the map stays) when it cannot be opened.
  bool LoadSelectedLevel();
  void MakeSelectedActive(int level, bool isBonus);
  void SetIgnoreTouchOnPoints(bool ignore);
  void AnimateRoad(Engine::SceneObject& roadParent);

  int NextLoadLevel() const { return nextLoadLevel; }
  const UI::MenuLoading& Loading() const { return loading; }

 private:
  struct RoadAnimation {
    Engine::Ref<Engine::SceneObject> road;
    float elapsed = 0;
    size_t nextBlock = 0;
  };

  void SetUpPoints(int newest, int current);
  void SetUpRoads(int newest);
  void PlaceCamera(int openedLevels);
  void OnLoadingComplete();
  void ShowChoice(int level, bool isBonus);
  void StepRoadAnimation(float dt);
  const Engine::AssetRef<Engine::UI::Sprite>* TypeIcon(const Configs::ConfigLevel* config) const;
  Engine::UI::Button* ButtonOf(const Engine::Ref<Engine::SceneObject>& object) const;

  Configs::GameSettings* gameSettings = nullptr;
  Configs::ConfigMain* configMain = nullptr;
  DataHelper* dataHelper = nullptr;
  int nextLoadLevel = -1;
  bool isBonusNext = false;
  bool loadBonusNext = false;
  bool tutorialUpgradeBase = false;
  bool subscribed = false;
  Engine::Vector3 roadBlockScale;
  RoadAnimation roadAnimation;
  Plovex::Common::PlovexLogger logger{"MapController", true};
  UI::MenuLoading loading{*this, logger, [this] { OnLoadingComplete(); }};
};

}  // namespace Corvans::Controllers
