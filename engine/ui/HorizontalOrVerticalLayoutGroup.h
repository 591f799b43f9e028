#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), Spacing apart.
// ChildControlWidth/Height: the group sizes children from their minimum, preferred and
// flexible sizes (see LayoutUtility) instead of keeping their own. ChildForceExpand: children
// share the spare space as if each were flexible. Spare space left over is placed by
// ChildAlignment. ReverseArrangement runs from the last child to the first.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing = 0;
  bool ChildControlWidth = false;
  bool ChildControlHeight = false;
  bool ChildForceExpandWidth = false;
  bool ChildForceExpandHeight = false;
  bool ReverseArrangement = false;

  static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

  void Arrange(RectTransform& self) override;
  float Minimum(Axis axis, RectTransform& self) override { return Total(axis, self, false); }
  float Preferred(Axis axis, RectTransform& self) override { return Total(axis, self, true); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(Axis main) : main_(main) {}

 private:
  struct Sizes {
    float min, preferred, flexible;
  };
  Sizes ChildSizes(RectTransform& child, Axis axis);
  float Total(Axis axis, RectTransform& self, bool preferred);
  void ArrangeAxis(RectTransform& self, Axis axis);

  Axis main_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Horizontal) {}
  static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Vertical) {}
  static void Describe(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace Engine::UI
