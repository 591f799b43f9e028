#pragma once
// Sizes its own rectangle to its content: a text to its measured size, a layout group to what
// its children need. Each axis is left alone, fitted to the minimum, or to the preferred size.
#include <span>

#include "engine/data/EnumEntry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };
std::span<const EnumEntry<FitMode>> EnumEntries(FitMode*);

class ContentSizeFitter final : public UIBehaviour {
 public:
  FitMode HorizontalFit = FitMode::Unconstrained;
  FitMode VerticalFit = FitMode::Unconstrained;

  static void Describe(TypeBuilder<ContentSizeFitter>& t);
  // Sets the size of `self` (this component's rect transform); width first, so the height of
  // wrapped text follows the new width.
  void Fit(RectTransform& self, const Vector2& parentSize);
};

}  // namespace Engine::UI
