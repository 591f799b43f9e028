/*
 * Describes the mask type without fields, since its object supplies the rectangle.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/data/TypeBuilder.h"

namespace Engine::UI {

void RectMask2D::Describe(TypeBuilder<RectMask2D>&) {}

}  // namespace Engine::UI
