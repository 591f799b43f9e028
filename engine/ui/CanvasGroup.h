#pragma once
// Settings for a whole subtree: Alpha multiplies the colour alpha of every graphic below (so
// an animator or a tween fades a panel by one field), Interactable false makes every
// selectable below ignore the pointer, BlocksRaycasts false lets the pointer pass through the
// subtree. IgnoreParentGroups starts afresh instead of combining with groups above.
#include "engine/ui/UIBehaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class CanvasGroup final : public UIBehaviour {
 public:
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;
  bool IgnoreParentGroups = false;

  static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace Engine::UI
