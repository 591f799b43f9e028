/*
 * Turns an Escape press into a single action. Back() hands the press to the last active back
 * action below this object, and opens the pause dialog only when there is none and InPlay()
 * agrees. The pause button goes through the same InPlay() test, so neither way opens the dialog
 * while a blocker is up.
 */
#include "ui/common/UIBackButton.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "ui/common/UIBackAction.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UIBackButton::Describe(Engine::TypeBuilder<UIBackButton>& t) {
  t.Field("GameScreen", &UIBackButton::GameScreen)
      .Field("PauseDialog", &UIBackButton::PauseDialog)
      .Field("Blockers", &UIBackButton::Blockers)
      .Method("OnClickPause", &UIBackButton::OnClickPause);
}

void UIBackButton::Update() {
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Back();
}

bool UIBackButton::Back() {
  scratch.clear();
  Owner().GetComponentsInChildren(scratch);
  // Depth first, children after parents and later siblings after earlier ones: the last
  // open dialog found is the one on top.
  for (auto it = scratch.rbegin(); it != scratch.rend(); ++it)
    if ((*it)->IsActiveAndEnabled()) return (*it)->Press();
  // Reached only when no back action is active. An active one whose button cannot be pressed has
  // already returned false above, so the pause dialog does not open along with it.
  if (!InPlay()) return false;
  SetShown(PauseDialog, true);
  return true;
}

void UIBackButton::OnClickPause() {
  if (!InPlay()) return;
  PlayUiClick();
  SetShown(PauseDialog, true);
}

bool UIBackButton::InPlay() const {
  if (!IsShown(GameScreen) || IsShown(PauseDialog)) return false;
  // An unset blocker does not block, nor does one whose parent is hidden.
  for (const auto& blocker : Blockers)
    if (Engine::SceneObject* b = blocker.Get(); b != nullptr && b->ActiveInHierarchy()) return false;
  return true;
}

}  // namespace Corvans::UI
