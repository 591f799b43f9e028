#pragma once
// The rewards a level still gives, as the menu shows them: one icon each.
//  - a helicopter or night level: the hard currency of a bonus level;
//  - a normal level: its coins, and while it is not completed, the hard currency of a first
//    completion and every ability or weapon that opens with the next level (in list order).
#include <vector>

#include "engine/data/Asset.h"

namespace Engine {
class SceneObject;
class Template;
namespace UI {
class Sprite;
}
}  // namespace Engine

namespace Corvans::Configs {
class ConfigBonusItems;
class ConfigLevel;
}  // namespace Corvans::Configs

namespace Corvans::UI {

struct LevelRewardIcons {
  Engine::AssetRef<Engine::UI::Sprite> Coin;
  Engine::AssetRef<Engine::UI::Sprite> Diamond;
};

// `openedLevels` is the number of opened levels (the items that become available with it).
std::vector<Engine::AssetRef<Engine::UI::Sprite>> RewardIcons(const Configs::ConfigLevel& level,
                                                              bool completed, int openedLevels,
                                                              const Configs::ConfigBonusItems* items,
                                                              const LevelRewardIcons& icons);

// Replaces the children of `panel` with one copy of `itemTemplate` (a UICommonItem) per icon.
void ShowRewardItems(Engine::SceneObject& panel, const Engine::Template& itemTemplate,
                     const std::vector<Engine::AssetRef<Engine::UI::Sprite>>& icons);

}  // namespace Corvans::UI
