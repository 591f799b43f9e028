#pragma once
// The controller of a helicopter mission: every target base of the layout must fall before the
// countdown (BonusLevelTimePerBase seconds per base, 10 more for a single base) runs out. Of
// the layouts under "[SCENE]" (children named "Level...") it runs the one the level names; the
// helicopter ("[SCENE]/Helicopter") flies in from "PreviewStartPoint" to "StartPoint" under a
// wide camera, then the joystick takes it over. The first press starts the countdown; stars
// light as bases fall. Sector clear: the win dialog after 2 s; timeout: the failed dialog
// (restart reloads the scene, skip leaves as not completed).
#include <string>
#include <vector>

#include "battle/controllers/BaseGameController.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsLevel.h"
#include "engine/routines/Task.h"
#include "engine/scene/Ref.h"

namespace Engine {
class JoystickInput;
class SceneObject;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Corvans::Entities {
class EnemyBaseSimple;
class EntityHelicopter;
}  // namespace Corvans::Entities
namespace Plovex::Helpers {
class ScriptFollow;
}
namespace Corvans::UI {
class UIDialogBonusLevelComplete;
class UIDialogBonusLevelFailed;
}  // namespace Corvans::UI
namespace Corvans::UI::Dialogs {
class UIDialogRVOffer;
}

namespace Corvans::Controllers {

class GameControllerHelicopter : public BaseGameController,
                                 public Plovex::Common::IReceive<SignalBonusEnemyBaseCompleted>,
                                 public Plovex::Common::IReceive<SignalStartMoving> {
 public:
  static constexpr float kPreviewCameraSize = 30;
  static constexpr float kCameraBackTime = 1;    // seconds
  static constexpr float kSectorClearDelay = 2;  // seconds of real time before the win dialog
  static constexpr int kSingleBaseBonus = 10;    // seconds more for a layout of one base

  Engine::Ref<Engine::SceneObject> TimerPanel;
  Engine::Ref<Engine::UI::Text> TextTimer;
  Engine::Ref<UI::UIDialogBonusLevelComplete> DialogLevelComplete;
  Engine::Ref<UI::UIDialogBonusLevelFailed> DialogLevelFailed;
  Engine::Ref<UI::Dialogs::UIDialogRVOffer> DialogBonusMissionOffer;
  Engine::Ref<Engine::SceneObject> TutorialHand;
  Engine::Ref<Engine::SceneObject> InputController;
  std::vector<Engine::Ref<Engine::SceneObject>> LevelStars;  // each with a child "On", lit
  std::vector<Engine::Ref<Engine::SceneObject>> Levels;
  Engine::Ref<Plovex::Helpers::ScriptFollow> MainCameraScriptFollow;
  bool Timeout = false;
  bool SectorClear = false;

  GameControllerHelicopter() : BaseGameController("HelicopterController") {}
  static void Describe(Engine::TypeBuilder<GameControllerHelicopter>& t);

  void Awake() override;
  void GoToMapScene(bool completed);
  // The countdown's text for `seconds`: "59", "1:00", "2:05".
  static std::string TimerText(int seconds);

  int SecondsOnLevel() const { return secondsOnLevel; }
  int DestroyedBases() const { return destroyedBases; }
  size_t BaseCount() const { return enemyBases.size(); }
  Entities::EnemyBaseSimple* Base(size_t i) const;
  Engine::SceneObject* Level() const { return level.Get(); }
  bool CountdownStarted() const { return countdownStarted; }
  bool PreviewFinished() const { return previewFinished; }

  void HandleSignal(const SignalBonusEnemyBaseCompleted& signal) override;
  void HandleSignal(const SignalStartMoving& signal) override;

 private:
  void CollectBases();
  void StartPreviewFlight();
  Engine::Task<> EndPreview();
  void Tick();
  void LightStars();
  Engine::Task<> FinishLevel();

  Engine::Ref<Engine::SceneObject> scene;
  Engine::Ref<Engine::SceneObject> level;
  Engine::Ref<Entities::EntityHelicopter> helicopter;
  int levelIndex = 0;
  std::vector<Engine::Ref<Entities::EnemyBaseSimple>> enemyBases;
  int destroyedBases = 0;
  int secondsOnLevel = 0;
  bool levelFinished = false;
  bool countdownStarted = false;
  bool previewFinished = false;
  bool leaving = false;
  float startCameraSize = 11;
};

}  // namespace Corvans::Controllers
