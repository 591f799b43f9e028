/*
 * Resizes a rectangle to the minimum or preferred size of its content, separately per axis; an
 * unconstrained axis is left alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {

namespace {
constexpr EnumEntry<FitMode> kFitModes[] = {{"Unconstrained", FitMode::Unconstrained},
                                         {"MinSize", FitMode::MinSize},
                                         {"PreferredSize", FitMode::PreferredSize}};
}

std::span<const EnumEntry<FitMode>> EnumEntries(FitMode*) {
  return kFitModes;
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("HorizontalFit", &ContentSizeFitter::HorizontalFit)
      .Field("VerticalFit", &ContentSizeFitter::VerticalFit);
}

// Width is settled before height, because the preferred height can depend on the width, as with
// wrapped text. Swapping the two would measure the height against the old width.
void ContentSizeFitter::Fit(RectTransform& self, const Vector2& parentSize) {
  if (HorizontalFit != FitMode::Unconstrained) {
    float w = HorizontalFit == FitMode::MinSize ? LayoutUtility::MinSize(self, Axis::Horizontal)
                                                : LayoutUtility::PreferredSize(self, Axis::Horizontal);
    self.SetSizeWithCurrentAnchors(Axis::Horizontal, w, parentSize);
  }
  if (VerticalFit != FitMode::Unconstrained) {
    // Read back after the horizontal step, so it is the fitted width, or the one the anchors give
    // when that axis is unconstrained.
    float width = self.RectIn(parentSize).width;
    float h = VerticalFit == FitMode::MinSize ? LayoutUtility::MinSize(self, Axis::Vertical)
                                              : LayoutUtility::PreferredSize(self, Axis::Vertical, width);
    self.SetSizeWithCurrentAnchors(Axis::Vertical, h, parentSize);
  }
}

}  // namespace Engine::UI
