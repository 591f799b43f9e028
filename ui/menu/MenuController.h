#pragma once
// The menu's strip of level points: one level at a time, the camera sliding along x to the
// selected point (CurrentLevel), with its mission name, the rewards it still gives, the stars
// of a completed level, a play button, arrows to the previous and next opened level, the main
// light coloured by the level's type, and the tutorial hints of the menu. It runs the menu's
// loading handshake (MenuLoading) first; a new player (CurrentLevel 0) is taken into the
// tutorial level as soon as it completes.
//
// The arrows change CurrentLevel without saving; starting a level saves. Replaying an earlier
// normal level passes through the restart offer (granted at once).
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "ui/menu/MenuLoading.h"

namespace Engine {
class Light;
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Sprite;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::Configs {
class ConfigLevel;
class ConfigLightSettings;
class ConfigMain;
class GameSettings;
}  // namespace Corvans::Configs

namespace Corvans::Controllers {

class DataHelper;

class MenuController : public Plovex::Controllers::SignalReceiver,
                       public Plovex::Common::IReceive<Helpers::SignalRemoteConfigFetched>,
                       public Plovex::Common::IReceive<UI::SignalUIOnClickMissions> {
 public:
  Engine::Ref<Engine::SceneObject> LoadingScreen;
  Engine::Ref<Engine::UI::Text> TextMissionName;
  Engine::Ref<Engine::SceneObject> PanelStars;
  Engine::Ref<Engine::SceneObject> ButtonStartMission;
  Engine::Ref<Engine::UI::Text> TextButtonPlay;
  Engine::Ref<Engine::UI::Text> TextUnavailable;  // why the selected level cannot be played yet
  Engine::Ref<Engine::SceneObject> PanelRewardItems;
  Engine::AssetRef<Engine::Template> TemplateRewardItem;
  Engine::AssetRef<Engine::UI::Sprite> SpriteCoin;
  Engine::AssetRef<Engine::UI::Sprite> SpriteDiamond;
  Engine::Ref<Engine::SceneObject> ButtonLeft;
  Engine::Ref<Engine::SceneObject> ButtonRight;
  Engine::Ref<Engine::SceneObject> ButtonUpgradeBase;
  Engine::Ref<Engine::SceneObject> ButtonUpgradeBaseIndicator;
  Engine::Ref<Engine::SceneObject> ButtonOpenSkins;
  Engine::Ref<Engine::SceneObject> ButtonOpenSkinsIndicator;
  std::vector<Engine::Ref<Engine::SceneObject>> TutorialUpgradeBaseGO;
  std::vector<Engine::Ref<Engine::SceneObject>> TutoriaStartBonusLevelGO;
  std::vector<Engine::Ref<Engine::SceneObject>> TutoriaGetDailyMissionsRewardGO;
  Engine::Ref<Engine::SceneObject> DailyMissionsButton;
  float ChangeLevelPointAnimationTime = 0.5f;
  Engine::Ref<Engine::SceneObject> LevelPointsParent;
  Engine::Ref<Engine::Light> MainLight;
  Engine::AssetRef<Configs::ConfigLightSettings> LightSettingsMain;
  Engine::AssetRef<Configs::ConfigLightSettings> LightSettingsNightMission;

  static void Describe(Engine::TypeBuilder<MenuController>& t);
  void Awake() override;

  void HandleSignal(const Helpers::SignalRemoteConfigFetched& signal) override;
  void HandleSignal(const UI::SignalUIOnClickMissions& signal) override;

  // The play button; also the tutorial level's automatic start.
  void OnClickPlaySelectedLevel();
  // Steps CurrentLevel by `value` among the opened levels (not saved) and selects it.
  void OnClickLeftRight(int value);
  void OnClickLeft() { OnClickLeftRight(-1); }
  void OnClickRight() { OnClickLeftRight(1); }
  void OnClickUpgradeBase();
  void OnClickSkins();

  void InitView();
  void SetCurrentLevelPoint();
  void TryEnableTutorial();

  const UI::MenuLoading& Loading() const { return loading; }
  const std::vector<Engine::Vector3>& LevelPoints() const { return levelPoints; }

 private:
  void OnLoadingComplete();
  // Starts the current level (through the restart offer when it is an earlier one); false
  // when it cannot be opened in this build.
  bool OpenSelectedLevel();
  void OpenLevel(const Configs::ConfigLevel& config);
  void ShowLight(const Configs::ConfigLevel& config);
  void ShowRewards(const Configs::ConfigLevel& config, bool completed);

  Configs::GameSettings* gameSettings = nullptr;
  Configs::ConfigMain* configMain = nullptr;
  DataHelper* dataHelper = nullptr;
  std::vector<Engine::Vector3> levelPoints;
  Plovex::Common::PlovexLogger logger{"MenuController", true};
  UI::MenuLoading loading{*this, logger, [this] { OnLoadingComplete(); }};
};

}  // namespace Corvans::Controllers
