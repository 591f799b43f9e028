/*
 * Connects a mission's scene to the saved game state: SetupBase looks up the configurations and
 * the state, registers the per-scene services and only then marks the controller ready. Awake runs
 * it here, while a derived controller that overrides Awake has to call it itself and stop when it
 * returns false.
 */
#include "battle/controllers/BaseGameController.h"

#include <memory>

#include "core/numbers/NumericalFormatter.h"
#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Application.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ILevelController.h"
#include "state/controllers/SessionData.h"
#include "state/data/RemoteConfigs.h"

namespace Corvans::Controllers {

using Plovex::Common::ToolBox;

void BaseGameController::Describe(Engine::TypeBuilder<BaseGameController>& t) { t.Base<SignalReceiver>(); }

void BaseGameController::Awake() { SetupBase(); }

bool BaseGameController::SetupBase() {
  Engine::Application::SetScreenNeverSleeps(true);
  configMain = ToolBox::Get<Configs::ConfigMain>();
  gameSettings = ToolBox::Get<Configs::GameSettings>();
  DataHelper = ToolBox::Get<Controllers::DataHelper>();
  // Tested before the first registration, so a failed set-up adds nothing to the registry and
  // leaves Ready() false.
  if (configMain == nullptr || gameSettings == nullptr || DataHelper == nullptr || !DataHelper->HasGameState()) {
    logger.LogError("the scene start-up registered no configuration or game state: the level is not set up");
    return false;
  }
  ToolBox::Add(&DataHelper->LevelState());
  Engine::Application::SetTargetFrameRate(gameSettings->TargetFrameRate);
  ToolBox::Add(this);
  ToolBox::Add(std::make_shared<Plovex::Numbers::NumericalFormatter>());
  sessionData = Owner().GetComponent<SessionData>();
  // A missing SessionData does not fail the set-up, so users of sessionData must test it.
  if (sessionData) ToolBox::Add(sessionData.Get());
  else logger.LogError("no SessionData on " + Owner().Name());
  ToolBox::Add(std::make_shared<Data::RemoteConfigs>(gameSettings->LoadRemoteConfig()));
  ready = true;
  return true;
}

void BaseGameController::SaveGameState() {
  // DataHelper is null until SetupBase has found it, and a pause may come earlier.
  if (DataHelper != nullptr) DataHelper->Save();
}

void BaseGameController::OnApplicationPause(bool paused) {
  if (paused) SaveGameState();
}

// The qualifier is needed: the bare name would find this method again and recurse without end.
std::string BaseGameController::GetMissionName() { return ILevelController::GetMissionName(); }

}  // namespace Corvans::Controllers
