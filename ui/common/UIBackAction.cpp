/*
 * Stands in for a tap on an authored button: invokes its click listeners when it is active and
 * interactable, and tells the caller whether a press took place.
 */
#include "ui/common/UIBackAction.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Corvans::UI {

void UIBackAction::Describe(Engine::TypeBuilder<UIBackAction>& t) {
  t.Field("Button", &UIBackAction::Button);
}

bool UIBackAction::Press() {
  Engine::UI::Button* button = Button.Get();
  if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
  button->onClick.Invoke();
  return true;
}

}  // namespace Corvans::UI
