#pragma once
// Base of the containers that arrange their children by themselves (children instantiated at
// run time included): each layout, a group places its active children inside its own
// rectangle minus Padding, anchoring them to its top-left corner. Children with a
// LayoutElement that ignores layout, and inactive ones, are left alone.
#include <vector>

#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextTypes.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class LayoutGroup : public UIBehaviour {
 public:
  RectOffset Padding;
  TextAnchor ChildAlignment = TextAnchor::UpperLeft;

  static void Describe(TypeBuilder<LayoutGroup>& t);

  // Places the children of `self` (the group's own rect transform).
  virtual void Arrange(RectTransform& self) = 0;
  // The group's own sizes, for size fitters and enclosing groups.
  virtual float Minimum(Axis axis, RectTransform& self) = 0;
  virtual float Preferred(Axis axis, RectTransform& self) = 0;

 protected:
  LayoutGroup() = default;
  // The children taking part, in order, in a buffer reused between layouts; `selfSize` is
  // the group's own size, which the children's sizes are measured in.
  std::vector<RectTransform*>& Children(RectTransform& self, const Vector2& selfSize);
  float PaddingStart(Axis axis) const { return axis == Axis::Horizontal ? Padding.Left : Padding.Top; }
  float PaddingTotal(Axis axis) const {
    return axis == Axis::Horizontal ? Padding.Horizontal() : Padding.Vertical();
  }
  float AlignmentFraction(Axis axis) const {
    return axis == Axis::Horizontal ? HorizontalFraction(ChildAlignment) : VerticalFraction(ChildAlignment);
  }
  // A child's size from its own fields, inside the group's size of the last Children() call.
  float CurrentSize(const RectTransform& child, Axis axis) const {
    Rect r = child.RectIn(selfSize_);
    return axis == Axis::Horizontal ? r.width : r.height;
  }
  float SelfSize(Axis axis) const { return axis == Axis::Horizontal ? selfSize_.x : selfSize_.y; }
  // Puts a child at `pos` from the group's left (horizontal) or top (vertical) edge, with
  // `size` along that axis, or its own size when `size` is negative.
  void Place(RectTransform& child, Axis axis, float pos, float size) const;

 private:
  std::vector<RectTransform*> children_;
  Vector2 selfSize_;
};

}  // namespace Engine::UI
