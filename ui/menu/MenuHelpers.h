#pragma once
// Small steps both level selectors of the menu take.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIServices.h"

namespace Engine {
class SceneObject;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Corvans::Configs {
class ConfigLevel;
class GameSettings;
}  // namespace Corvans::Configs

namespace Corvans::Controllers {
class DataHelper;
}

namespace Plovex::Common {
class PlovexLogger;
}

namespace Corvans::UI {

// Loads the cached remote configuration (the defaults when there is none) and registers it as
// the scene's, so the balance and level order of the next scenes follow it.
void RegisterRemoteConfigs(const Configs::GameSettings* settings);
// Playing `level` again goes through a restart offer: a normal level that is not the newest
// opened one and not the one whose progress is saved.
bool NeedsRestartOffer(Controllers::DataHelper& data, const Configs::ConfigLevel& config, int level);
// The restart offer (granted at once) before an earlier level is replayed; `granted` runs when
// it is. Without a reward offer service in the scene nothing is replayed, and the log says so.
void RequestRestartOffer(Controllers::DataHelper& data, Plovex::Common::PlovexLogger& logger,
                         std::function<void()> granted);
// The buttons of the home base and the skins showroom. The first base visit completes its
// tutorial step; the cover shows while the scene loads, and goes again when it is not built.
void OpenBaseImprovement(Controllers::DataHelper& data, const Configs::GameSettings& settings,
                         const Engine::Ref<Engine::SceneObject>& loadingScreen,
                         Plovex::Common::PlovexLogger& logger);
void OpenSkins(const Configs::GameSettings& settings);
// Whether the saved level in progress is `level` (its play button reads "continue"): the level
// state belongs to it and records its enemy bases.
bool LevelInProgress(Controllers::DataHelper& data, int level);

}  // namespace Corvans::UI
