#pragma once
// The registry lookups the interface repeats, for scenes that may lack a service (tools,
// previews, bonus levels): null without an error in the log when it is not registered. The
// results are for the current call only; nothing holds them across frames.
#include "engine/scene/Ref.h"

#include <functional>
#include <string_view>

namespace Engine {
class SceneObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Plovex::Numbers {
class NumericalFormatter;
}

namespace Corvans::Controllers {
class AdService;
class DataHelper;
class ILevelController;
class ISquad;
class SessionData;
class SoundController;
}  // namespace Corvans::Controllers

namespace Corvans::UI {

Controllers::SoundController* Sounds();
// The reward offer service; null (and an error in the log) when the scene holds none, in
// which case nothing is offered.
Controllers::AdService* Ads();
Controllers::ILevelController* LevelController();
Controllers::SessionData* Session();
// The player's squad; null in scenes without one (previews, the menu).
Controllers::ISquad* Squad();
// The registry's money formatter, or the interface's own when the scene registers none.
Plovex::Numbers::NumericalFormatter& Formatter();
// The game state's owner; every scene registers one, so a miss is logged by the registry.
Controllers::DataHelper& GameData();

// The tap sound every button of the interface makes.
void PlayUiClick();

// Shows or hides an authored object; an unset reference is left alone.
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown);
bool IsShown(const Engine::Ref<Engine::SceneObject>& object);
void SetShown(const Engine::Ref<Engine::UI::Button>& button, bool shown);
// The button's taps run `action` alone: what it was bound to before (authored or by code) goes.
void BindTap(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action);
void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string_view value);

}  // namespace Corvans::UI
