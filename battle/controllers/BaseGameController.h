#pragma once
// The part every mission controller shares (normal, night, helicopter, home base, skins): it
// wires the scene to the saved game state and registers the per-scene services. The mission
// kinds derive from it and run their own set-up after this one. Knows nothing of what a
// mission is.
//
// Registry entries made by the shared set-up, in order: the game state's current
// DataLevelState, the controller itself (under its concrete class), a NumericalFormatter, the
// SessionData of the controller's object, the RemoteConfigs from the settings' default.
#include <string>
#include <utility>

#include "core/signals/SignalReceiver.h"
#include "core/tools/PlovexLogger.h"
#include "engine/scene/Ref.h"

namespace Corvans::Configs {
class ConfigLevel;
class ConfigMain;
class GameSettings;
}  // namespace Corvans::Configs

namespace Corvans::Controllers {

class DataHelper;
class SessionData;

class BaseGameController : public Plovex::Controllers::SignalReceiver {
 public:
  BaseGameController() : BaseGameController("BaseGameController") {}
  static void Describe(Engine::TypeBuilder<BaseGameController>& t);

  // Saves the game state (also called by the death dialog before it leaves the level).
  void SaveGameState();
  // The running level's localized title: the registered ConfigLevel's, else the registered
  // ConfigBonusLevel's; empty (and an error in the log) when neither is registered.
  static std::string GetMissionName();

  void Awake() override;
  void OnApplicationPause(bool paused) override;

 protected:
  explicit BaseGameController(std::string logTag) : logger(std::move(logTag), true) {}
  // The shared set-up; false when the registry lacks what it needs (logged).
  bool SetupBase();
  bool Ready() const { return ready; }

  Controllers::DataHelper* DataHelper = nullptr;  // these live as long as the scene's registry
  Engine::Ref<SessionData> sessionData;
  Configs::GameSettings* gameSettings = nullptr;
  Configs::ConfigMain* configMain = nullptr;
  const Configs::ConfigLevel* levelConfig = nullptr;  // set by the mission controller
  Plovex::Common::PlovexLogger logger;

 private:
  bool ready = false;
};

}  // namespace Corvans::Controllers
