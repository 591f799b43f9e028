/*
 * Registers the layout overrides by name, with separate width and height fields for the minimum,
 * preferred and flexible sizes, plus the flag that takes an element out of layout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/data/TypeBuilder.h"

namespace Engine::UI {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
  t.Field("IgnoreLayout", &LayoutElement::IgnoreLayout)
      .Field("MinWidth", &LayoutElement::MinWidth)
      .Field("MinHeight", &LayoutElement::MinHeight)
      .Field("PreferredWidth", &LayoutElement::PreferredWidth)
      .Field("PreferredHeight", &LayoutElement::PreferredHeight)
      .Field("FlexibleWidth", &LayoutElement::FlexibleWidth)
      .Field("FlexibleHeight", &LayoutElement::FlexibleHeight);
}

}  // namespace Engine::UI
