/*
 * Turns a pointer click into a call of the bound handlers, unless the button is not interactable
 * or not active.
 */
#include "engine/ui/Button.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UIEventCodec.h"

namespace Engine::UI {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Base<Selectable>().Field("OnClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace Engine::UI
