/*
 * Registers the group's four settings under their names; the group only holds these values and
 * adds no behaviour.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/TypeBuilder.h"

namespace Engine::UI {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("Alpha", &CanvasGroup::Alpha)
      .Field("Interactable", &CanvasGroup::Interactable)
      .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
      .Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

}  // namespace Engine::UI
