#pragma once
// A control that runs its click handlers when tapped: pressed and released over it, without a
// drag in between, while interactable. Handlers are bound in authored scenes ("OnClick") or
// from code: onClick.RemoveAllListeners(); onClick.AddListener([this] { ... });
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  static void Describe(TypeBuilder<Button>& t);
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace Engine::UI
