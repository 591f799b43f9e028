#pragma once
// Whether the menu can open a level: its scene (ConfigLevel.SceneName) must be in this build's
// scene list. A level whose scene is not built yet keeps its place in the campaign and shows a
// short reason instead of a play button that would fail.
#include <string>

namespace Corvans::Configs {
class ConfigLevel;
}

namespace Corvans::UI {

// True when the level's scene is in the build list of the running engine. Otherwise false,
// with `reasonKey` (when given) set to the localization key of the reason, by level type.
bool CanOpenLevel(const Configs::ConfigLevel& level, std::string* reasonKey = nullptr);

}  // namespace Corvans::UI
