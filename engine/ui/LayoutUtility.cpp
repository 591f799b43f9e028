/*
 * Resolves each size query by precedence: a LayoutElement value of zero or more wins, and a
 * negative one falls through to the layout group or graphic. Groups are asked through their
 * virtual methods, so a query on a nested group runs that group's own measuring.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI::LayoutUtility {

namespace {
const UINode& Node(RectTransform& rt) {
  return NodeOf(rt);
}
bool Horizontal(Axis a) {
  return a == Axis::Horizontal;
}
}  // namespace

float MinSize(RectTransform& rt, Axis axis) {
  const UINode& n = Node(rt);
  if (n.layoutElement) {
    float v = Horizontal(axis) ? n.layoutElement->MinWidth : n.layoutElement->MinHeight;
    if (v >= 0) return v;
  }
  return n.layoutGroup ? n.layoutGroup->Minimum(axis, rt) : 0.0f;
}

float PreferredSize(RectTransform& rt, Axis axis, float width) {
  const UINode& n = Node(rt);
  float min = MinSize(rt, axis);
  if (n.layoutElement) {
    float v = Horizontal(axis) ? n.layoutElement->PreferredWidth : n.layoutElement->PreferredHeight;
    // The minimum still applies to an explicit value: a minimum of 50 with a preferred 30 gives
    // 50.
    if (v >= 0) return std::max(min, v);
  }
  float v = 0;
  if (n.layoutGroup) v = std::max(v, n.layoutGroup->Preferred(axis, rt));
  // Only the graphic receives `width`; the group above measures without it.
  if (n.graphic) v = std::max(v, n.graphic->PreferredSize(axis, width));
  return std::max(min, v);
}

float FlexibleSize(RectTransform& rt, Axis axis) {
  const UINode& n = Node(rt);
  if (n.layoutElement) {
    float v = Horizontal(axis) ? n.layoutElement->FlexibleWidth : n.layoutElement->FlexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

bool Ignored(RectTransform& rt) {
  // Disabling just the rect transform also takes the object out of layout.
  if (!rt.Owner().ActiveInHierarchy() || !rt.IsActiveAndEnabled()) return true;
  const UINode& n = Node(rt);
  return n.layoutElement && n.layoutElement->IgnoreLayout;
}

}  // namespace Engine::UI::LayoutUtility
