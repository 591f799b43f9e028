#pragma once
// How a canvas scales with the window. ScaleWithScreenSize keeps a layout authored for
// ReferenceResolution: the scale is the geometric blend of the width and height ratios,
// MatchWidthOrHeight 0 following the width, 1 the height. ConstantPixelSize uses ScaleFactor.
#include <span>

#include "engine/data/EnumEntry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
std::span<const EnumEntry<ScaleMode>> EnumEntries(ScaleMode*);

class CanvasScaler final : public UIBehaviour {
 public:
  ScaleMode UiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 ReferenceResolution{800, 600};
  float MatchWidthOrHeight = 0;
  float ScaleFactor = 1;

  static void Describe(TypeBuilder<CanvasScaler>& t);
  float ComputeScale(float screenWidth, float screenHeight) const;
};

}  // namespace Engine::UI
