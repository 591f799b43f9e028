/*
 * Computes the factor between canvas units and screen pixels, either fixed or from the screen's
 * ratio to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace Engine::UI {

namespace {
constexpr EnumEntry<ScaleMode> kModes[] = {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                           {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
// Keeps the scale above zero, since Canvas::Size divides by it.
constexpr float kMinScale = 1e-3f;
}  // namespace

// The unnamed pointer is not read; its type only selects this enum's overload.
std::span<const EnumEntry<ScaleMode>> EnumEntries(ScaleMode*) {
  return kModes;
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
  t.Field("UiScaleMode", &CanvasScaler::UiScaleMode)
      .Field("ReferenceResolution", &CanvasScaler::ReferenceResolution)
      .Field("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight)
      .Field("ScaleFactor", &CanvasScaler::ScaleFactor);
}

float CanvasScaler::ComputeScale(float w, float h) const {
  if (UiScaleMode == ScaleMode::ConstantPixelSize) return std::fmax(ScaleFactor, kMinScale);
  // The logarithms below need positive ratios.
  if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
  // Blending in log space keeps the result symmetric: half way between x2 and x0.5 is x1.
  float logW = std::log2(w / ReferenceResolution.x), logH = std::log2(h / ReferenceResolution.y);
  float m = Mathf::Clamp01(MatchWidthOrHeight);
  // For 1600 x 600 against 800 x 600, the logs are 1 and 0; a match of 0.5 gives 2^0.5, about
  // 1.41.
  return std::fmax(std::exp2(logW + (logH - logW) * m), kMinScale);
}

}  // namespace Engine::UI
