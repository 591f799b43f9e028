/*
 * Drives two simple screens: a bar that fills with real time, and a level title with a way back to
 * the menu. Object references are checked before use, so a scene may leave them unset. The title
 * screen reads the mission and level once at its start, then only waits for Escape, the menu click
 * or the signal that the player moved.
 */
#include "app/placeholders/Placeholders.h"

#include <algorithm>
#include <string>

#include "battle/controllers/BaseGameController.h"
#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::App {

void SplashProgress::Describe(Engine::TypeBuilder<SplashProgress>& t) {
  t.Field("Bar", &SplashProgress::Bar).Field("Duration", &SplashProgress::Duration);
}

void SplashProgress::Start() { startedAt = Engine::Time::RealtimeSinceStartup(); }

void SplashProgress::Update() {
  if (Engine::UI::Image* bar = Bar.Get()) {
    // With a Duration of 4, one second after the start gives 0.25. A Duration of zero or less
    // shows a full bar at once and avoids dividing by zero.
    double t = Duration > 0 ? (Engine::Time::RealtimeSinceStartup() - startedAt) / Duration : 1.0;
    bar->FillAmount = static_cast<float>(std::clamp(t, 0.0, 1.0));
  }
}

void LevelPlaceholder::Describe(Engine::TypeBuilder<LevelPlaceholder>& t) {
  t.Base<SignalReceiver>()
      .Field("Title", &LevelPlaceholder::Title)
      .Field("Level", &LevelPlaceholder::Level)
      .Field("Hint", &LevelPlaceholder::Hint)
      .Method("OnClickMenu", &LevelPlaceholder::OnClickMenu);
}

void LevelPlaceholder::HandleSignal(const SignalStartMoving&) {
  if (Engine::SceneObject* hint = Hint.Get()) hint->SetActive(false);
}

void LevelPlaceholder::Start() {
  // Decided once at the start: hiding or showing the Menu button later does not change what Escape
  // does.
  escapeToMenu = Owner().Find("Menu") != nullptr;  // only active children are found
  if (Engine::UI::Text* title = Title.Get()) title->SetText(Controllers::BaseGameController::GetMissionName());
  if (Engine::UI::Text* level = Level.Get(); level && Plovex::Common::ToolBox::Has<Controllers::DataHelper>()) {
    // Level 0 reads "Tutorial"; any other goes by its number, so 3 reads "Level 3".
    const int current = Plovex::Common::ToolBox::Get<Controllers::DataHelper>()->CurrentLevel();
    level->SetText(current == 0 ? "Tutorial" : "Level " + std::to_string(current));
  }
}

void LevelPlaceholder::Update() {
  if (escapeToMenu && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) OnClickMenu();
}

void LevelPlaceholder::OnClickMenu() {
  using Plovex::Common::ToolBox;
  // Scene 1 is the fallback when no game settings are registered.
  int menu = 1;
  if (ToolBox::Has<Configs::GameSettings>()) menu = ToolBox::Get<Configs::GameSettings>()->IndexMenuScene;
  // Leaving the scene saves the game (the scene end lets the game state's owner write it).
  Engine::SceneManager::LoadScene(menu);
}

}  // namespace Corvans::App
