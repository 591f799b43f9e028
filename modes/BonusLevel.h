#pragma once
// What the bonus missions' controllers share beyond BaseGameController: the running level's
// configuration, the layouts under "[SCENE]", and the way back to the menu.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}
namespace Corvans::Configs {
class ConfigLevel;
class ConfigMain;
}  // namespace Corvans::Configs
namespace Plovex::Common {
class PlovexLogger;
}

namespace Corvans::Controllers {

class DataHelper;

namespace BonusLevel {

// A copy of the level order's entry at the current level, registered under its own class
// (a ConfigBonusLevel); null (logged) when the order has no such entry.
const Configs::ConfigLevel* RegisterLevelConfig(const Configs::ConfigMain& main, const DataHelper& data,
                                                Plovex::Common::PlovexLogger& logger);
// Appends the children of `scene` whose names begin with "Level".
void CollectLayouts(Engine::SceneObject& scene, std::vector<Engine::Ref<Engine::SceneObject>>& levels);
// Switches every layout but `keep` off.
void KeepOnlyLayout(const std::vector<Engine::Ref<Engine::SceneObject>>& levels, const Engine::SceneObject* keep);
// Time scale 1, the tap sound, the level marked (the next one opens either way), saved, and
// the menu scene loaded.
void GoToMapScene(DataHelper& data, bool completed);

}  // namespace BonusLevel
}  // namespace Corvans::Controllers
