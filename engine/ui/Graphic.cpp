/*
 * Registers a graphic's colour and pointer flag by name; the state tint is left out.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/TypeBuilder.h"

namespace Engine::UI {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("Color", &Graphic::Color).Field("RaycastTarget", &Graphic::RaycastTarget);
}

}  // namespace Engine::UI
