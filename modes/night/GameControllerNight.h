#pragma once
// The controller of a night mission: one commander, no squad and no shooting. Of the layouts
// under "[SCENE]" (children named "Level...") it runs the one the level names; the commander
// (the current skin's figure) walks the layout's "PreviewMovingPath" under a wide camera while
// the patrols stand still, then the player's joystick takes him over and the patrols start.
// Hostages freed from the layout's jails follow him; the finish zone wins (each follower paid
// for, then the win dialog), an enemy's alarm loses after the lose time unless the finish is
// reached first (the failed dialog: restart reloads the scene, skip leaves).
//
// Registry entries after the shared ones: the running level configuration (under its own
// class, a ConfigBonusLevel).
#include <vector>

#include "battle/controllers/BaseGameController.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsLevel.h"
#include "core/signals/SignalsModes.h"
#include "engine/routines/Task.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "state/configs/ConfigLightSettings.h"

namespace Engine {
class AudioSource;
class JoystickInput;
class Light;
class SceneObject;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Corvans::Entities {
class EntitySoldier;
}
namespace Corvans::Movement {
class FollowPathController;
}
namespace Plovex::Helpers {
class ScriptFollow;
}
namespace Corvans::Data::Items {
class ItemSkin;
}
namespace Corvans::UI {
class UIDialogBonusLevelComplete;
class UIDialogBonusLevelFailed;
}  // namespace Corvans::UI
namespace Corvans::UI::Dialogs {
class UIDialogRVOffer;
}

namespace Corvans::Controllers {

class GameControllerNight : public BaseGameController,
                            public Plovex::Common::IReceive<SignalFreeHostage>,
                            public Plovex::Common::IReceive<SignalLevelComplete>,
                            public Plovex::Common::IReceive<SignalCorvanDetected>,
                            public Plovex::Common::IReceive<SignalStartMoving>,
                            public Plovex::Common::IReceive<SignalStopRoadColoring> {
 public:
  static constexpr float kPreviewCameraSize = 15;
  static constexpr float kCameraBackTime = 0.5f;  // seconds
  static constexpr float kPayInterval = 0.5f;     // seconds of real time between payouts

  Engine::Ref<Engine::SceneObject> HostagesStatusPanel;
  Engine::Ref<Engine::UI::Text> TextHostageStatus;
  Engine::Ref<UI::UIDialogBonusLevelComplete> DialogLevelComplete;
  Engine::Ref<UI::UIDialogBonusLevelFailed> DialogLevelFailed;
  Engine::Ref<UI::Dialogs::UIDialogRVOffer> DialogBonusMissionOffer;
  Engine::Ref<Engine::SceneObject> DangerScreen;
  Engine::Ref<Engine::SceneObject> TutorialHand;
  Engine::Ref<Engine::SceneObject> InputController;
  std::vector<Engine::Ref<Engine::SceneObject>> Levels;
  Engine::Ref<Engine::AudioSource> AudioSiren;
  Engine::Ref<Engine::JoystickInput> Joystick;
  Engine::Ref<Engine::SceneObject> Player;
  Engine::Ref<Plovex::Helpers::ScriptFollow> MainCameraScriptFollow;
  // The commander's figure when the skin names none.
  Engine::AssetRef<Engine::Template> DefaultCommander;
  // The dark look: the scene's light takes these settings when the mission starts.
  Engine::AssetRef<Configs::ConfigLightSettings> LightSettings;
  Engine::Ref<Engine::Light> MainLight;

  GameControllerNight() : BaseGameController("GameControllerNight") {}
  static void Describe(Engine::TypeBuilder<GameControllerNight>& t);

  void Awake() override;
  void GoToMapScene(bool completedState);

  Entities::EntitySoldier* Commander() const;
  Engine::SceneObject* Level() const { return level.Get(); }
  int HostageCount() const { return hostageCount; }
  bool LevelComplete() const { return levelComplete; }
  bool CorvanDetected() const { return corvanDetected; }
  bool PreviewFinished() const { return previewFinished; }

  void HandleSignal(const SignalFreeHostage& signal) override;
  void HandleSignal(const SignalLevelComplete& signal) override;
  void HandleSignal(const SignalCorvanDetected& signal) override;
  void HandleSignal(const SignalStartMoving& signal) override;
  void HandleSignal(const SignalStopRoadColoring& signal) override;

 private:
  void CollectLevels();
  void CreateCommander();
  void StartPreviewWalk();
  Engine::Task<> EndPreview();
  void UpdateHostageStatus();
  void SetMovementEnabled(bool enabled);
  Engine::Task<> Lose();
  Engine::Task<> Win();

  Engine::Ref<Engine::SceneObject> scene;
  Engine::Ref<Engine::SceneObject> level;
  int levelIndex = 0;
  Engine::Ref<Entities::EntitySoldier> player;
  Engine::Ref<Movement::FollowPathController> previewPath;
  int hostageCount = 0;
  bool levelComplete = false;
  bool corvanDetected = false;
  bool previewFinished = false;
  bool leaving = false;
  const Data::Items::ItemSkin* currentCommanderSkin = nullptr;
  float startCameraSize = 11;
  std::vector<Engine::Ref<Movement::FollowPathController>> enemySoldiers;
};

}  // namespace Corvans::Controllers
