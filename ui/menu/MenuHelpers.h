#pragma once
// Small steps both level selectors of the menu take.
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"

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

namespace Corvans::UI {

// Shows or hides an object that may be unset (a button the scene leaves out).
void SetVisible(const Engine::Ref<Engine::SceneObject>& object, bool visible);
void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string_view value);
// The text of a localization key.
std::string Localized(std::string_view key);
// The interface click, when the scene has a sound controller.
void PlayUiSound();
// Loads the cached remote configuration (the defaults when there is none) and registers it as
// the scene's, so the balance and level order of the next scenes follow it.
void RegisterRemoteConfigs(const Configs::GameSettings* settings);
// Playing `level` again goes through a restart offer: a normal level that is not the newest
// opened one and not the one whose progress is saved.
bool NeedsRestartOffer(Controllers::DataHelper& data, const Configs::ConfigLevel& config, int level);
// Whether the saved level in progress is `level` (its play button reads "continue"): the level
// state belongs to it and records its enemy bases.
bool LevelInProgress(Controllers::DataHelper& data, int level);

}  // namespace Corvans::UI
