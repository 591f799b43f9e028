/*
 * Exposes the four insets of a RectOffset as separate fields, each named after its member.
 */
#include "engine/ui/RectOffset.h"

#include "engine/data/TypeBuilder.h"

namespace Engine::UI {

void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
  t.Field("Left", &RectOffset::Left)
      .Field("Right", &RectOffset::Right)
      .Field("Top", &RectOffset::Top)
      .Field("Bottom", &RectOffset::Bottom);
}

}  // namespace Engine::UI
