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
  // The children taking part, in order, in a buffer reused between layouts.
  std::vector<RectTransform*>& Children(RectTransform& self);
  // Puts a child at `pos` from the group's left (horizontal) or top (vertical) edge, with
  // `size` along that axis, or its own size when `size` is negative.
  static void Place(RectTransform& child, Axis axis, float pos, float size);
  float PaddingStart(Axis axis) const { return axis == Axis::Horizontal ? Padding.Left : Padding.Top; }
  float PaddingTotal(Axis axis) const { return axis == Axis::Horizontal ? Padding.Horizontal() : Padding.Vertical(); }
  float AlignmentFraction(Axis axis) const {
    return axis == Axis::Horizontal ? HorizontalFraction(ChildAlignment) : VerticalFraction(ChildAlignment);
  }
  static float CurrentSize(RectTransform& rt, Axis axis) {
    Rect r = rt.GetRect();
    return axis == Axis::Horizontal ? r.width : r.height;
  }

 private:
  std::vector<RectTransform*> children_;
};

}  // namespace Engine::UI
