/*
 * Places children one after another along the main axis and aligns each one separately on the
 * other axis. ChildSizes gives a child's minimum, preferred and flexible size; Total combines
 * these into the group's own size, and ArrangeAxis uses them to hand out the space there is.
 * Horizontal must be arranged before vertical, because the height of a controlled child is asked
 * for with the width it has just been given.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("Spacing", &HorizontalOrVerticalLayoutGroup::Spacing)
      .Field("ChildControlWidth", &HorizontalOrVerticalLayoutGroup::ChildControlWidth)
      .Field("ChildControlHeight", &HorizontalOrVerticalLayoutGroup::ChildControlHeight)
      .Field("ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::ChildForceExpandWidth)
      .Field("ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::ChildForceExpandHeight)
      .Field("ReverseArrangement", &HorizontalOrVerticalLayoutGroup::ReverseArrangement);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
  t.Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
  t.Base<HorizontalOrVerticalLayoutGroup>();
}

// A child the group doesn't control reports its current size as both minimum and preferred, so the
// interpolation in ArrangeAxis can't change its share.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child,
                                                                                   Axis axis) {
  bool horizontal = axis == Axis::Horizontal;
  bool control = horizontal ? ChildControlWidth : ChildControlHeight;
  bool expand = horizontal ? ChildForceExpandWidth : ChildForceExpandHeight;
  Sizes s;
  if (control) {
    s.min = LayoutUtility::MinSize(child, axis);
    // Heights of wrapped texts depend on the width the horizontal pass gave them.
    float width = horizontal ? -1 : CurrentSize(child, Axis::Horizontal);
    s.preferred = LayoutUtility::PreferredSize(child, axis, width);
    s.flexible = LayoutUtility::FlexibleSize(child, axis);
  } else {
    s.min = s.preferred = CurrentSize(child, axis);
    s.flexible = 0;
  }
  // Raises the weight to at least 1 but keeps a larger one. It also applies to uncontrolled
  // children: their slot grows while they keep their size.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Adds up along the main axis and takes the largest child across it. Widths 50, 80 and 30 with
// Spacing 10 make a row 180 wide, but a column 80 wide, before padding.
float HorizontalOrVerticalLayoutGroup::Total(Axis axis, RectTransform& self, bool preferred) {
  std::vector<RectTransform*>& children = Children(self, self.GetRect().Size());
  float total = 0;
  for (RectTransform* c : children) {
    Sizes s = ChildSizes(*c, axis);
    float v = preferred ? s.preferred : s.min;
    total = axis == main_ ? total + v : std::max(total, v);
  }
  if (axis == main_ && children.size() > 1) total += Spacing * static_cast<float>(children.size() - 1);
  return total + PaddingTotal(axis);
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) {
  ArrangeAxis(self, Axis::Horizontal);
  ArrangeAxis(self, Axis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(RectTransform& self, Axis axis) {
  std::vector<RectTransform*>& children = Children(self, self.LayoutRect().Size());
  if (children.empty()) return;
  const bool control = axis == Axis::Horizontal ? ChildControlWidth : ChildControlHeight;
  const float size = SelfSize(axis);
  const float inner = size - PaddingTotal(axis);
  const float align = AlignmentFraction(axis);
  const float start = PaddingStart(axis);
  const size_t n = children.size();
  // Reversing changes which child comes next, while positions still advance from the start
  // padding.
  auto at = [&](size_t i) -> RectTransform& { return *children[ReverseArrangement ? n - 1 - i : i]; };

  if (axis != main_) {
    for (size_t i = 0; i < n; ++i) {
      RectTransform& c = at(i);
      Sizes s = ChildSizes(c, axis);
      // A flexible child fills the inner space, others stop at their preferred size, and the
      // minimum wins even if it overflows. With 100 inside, a preferred size of 60 gives 60, or
      // 100 when flexible.
      float space = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      if (control) {
        Place(c, axis, start + (inner - space) * align, space);
      } else {
        float own = CurrentSize(c, axis);
        Place(c, axis, start + (inner - own) * align, -1);
      }
    }
    return;
  }

  float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
  for (size_t i = 0; i < n; ++i) {
    Sizes s = ChildSizes(at(i), axis);
    totalMin += s.min;
    totalPreferred += s.preferred;
    totalFlexible += s.flexible;
  }
  // The early return for an empty group keeps this unsigned n - 1 from wrapping around.
  const float spacing = Spacing * static_cast<float>(n - 1);
  totalMin += spacing;
  totalPreferred += spacing;
  // Between the minimum and preferred sizes when space is short; beyond the preferred sizes
  // the spare space goes to flexible children, or to the alignment when there are none.
  float lerp =
      totalPreferred > totalMin ? Mathf::Clamp01((inner - totalMin) / (totalPreferred - totalMin)) : 1.0f;
  // Three children of minimum 20 and preferred 50, Spacing 10, total 80 and 170. With 125 inside,
  // the factor above is 0.5 and each gets 35; with 200 and a flexible weight of 1 each, the spare
  // 30 adds 10 to each.
  float perFlex = inner > totalPreferred && totalFlexible > 0 ? (inner - totalPreferred) / totalFlexible : 0;
  float pos = start;
  if (totalFlexible <= 0 && totalPreferred < inner) pos += (inner - totalPreferred) * align;
  for (size_t i = 0; i < n; ++i) {
    RectTransform& c = at(i);
    Sizes s = ChildSizes(c, axis);
    // The two adjustments don't mix: a share per weight exists only once the preferred sizes fit,
    // when the factor is already 1.
    float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlex;
    if (control) {
      Place(c, axis, pos, childSize);
    } else {
      float own = CurrentSize(c, axis);
      // The child keeps its size and is aligned in its slot: 40 wide in a slot of 60 with a
      // fraction of 0.5 moves by 10.
      Place(c, axis, pos + (childSize - own) * align, -1);
    }
    // Advances by the slot, not the child's own size, so the total matches what was shared out
    // above.
    pos += childSize + Spacing;
  }
}

}  // namespace Engine::UI
