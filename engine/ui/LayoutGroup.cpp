/*
 * Collects the children a layout group arranges and pins them to its left and top edges.
 * Children() also stores the group's size, which CurrentSize() reads, so it has to run before
 * Place() is given a negative size.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Field("Padding", &LayoutGroup::Padding).Field("ChildAlignment", &LayoutGroup::ChildAlignment);
}

std::vector<RectTransform*>& LayoutGroup::Children(RectTransform& self, const Vector2& selfSize) {
  // The returned reference is this member buffer, so the next call on the same group overwrites
  // the list.
  children_.clear();
  selfSize_ = selfSize;
  SceneObject& o = self.Owner();
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    SceneObject* child = o.Child(i);
    if (!child->ActiveInHierarchy()) continue;
    RectTransform* rt = RectTransform::Of(*child);
    if (rt == nullptr || LayoutUtility::Ignored(*rt)) continue;
    // A child that sizes itself does so first, so the group places it at its new size.
    if (const UINode& n = NodeOf(*rt); n.fitter) n.fitter->Fit(*rt, selfSize);
    children_.push_back(rt);
  }
  return children_;
}

void LayoutGroup::Place(RectTransform& child, Axis axis, float pos, float size) const {
  // Measured before the anchors are collapsed below: a child stretched from 0 to 1 with
  // SizeDelta.x -20 in a group 300 wide keeps 280.
  if (size < 0) size = CurrentSize(child, axis);
  child.SetInsetAndSizeFromParentEdge(axis == Axis::Horizontal ? Edge::Left : Edge::Top, pos, size);
}

}  // namespace Engine::UI
