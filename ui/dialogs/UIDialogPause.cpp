/*
 * Hides the dialog on resume; on leaving, saves, asks for the loading screen and loads the menu
 * scene.
 */
#include "ui/dialogs/UIDialogPause.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsLevel.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ILevelController.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI::Dialogs {

using Plovex::Common::ToolBox;

void UIDialogPause::Describe(Engine::TypeBuilder<UIDialogPause>& t) {
  t.Method("OnClickResume", &UIDialogPause::OnClickResume).Method("OnClickMenu", &UIDialogPause::OnClickMenu);
}

void UIDialogPause::OnClickResume() {
  PlayUiClick();
  Owner().SetActive(false);
}

void UIDialogPause::OnClickMenu() {
  // A second tap must not save and load again.
  if (leaving) return;
  leaving = true;
  PlayUiClick();
  if (Controllers::ILevelController* level = LevelController()) {
    // Saved before the pools are cleared, so the save is made while the level's objects are still
    // in place. With no level controller there are no pools to clear here, and the game data is
    // saved directly.
    level->SaveGameState();
    level->ClearPools();
  } else {
    GameData().Save();
  }
  ToolBox::Signals().Send(SignalUIShowLoadingScreen{});
  Engine::SceneManager::LoadScene(ToolBox::Get<Configs::GameSettings>()->IndexMenuScene);
}

}  // namespace Corvans::UI::Dialogs
