/*
 * Evaluates keyframe curves and puts their keys in time order. Evaluate relies on that order for
 * its early returns and its binary search, so SortKeys has to run first when keys may be unsorted.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"

namespace Engine {

namespace {
const EnumEntry<CurveInterpolation> kInterpolations[] = {{"Linear", CurveInterpolation::Linear},
                                                         {"Constant", CurveInterpolation::Constant},
                                                         {"Smooth", CurveInterpolation::Smooth}};
}
// The pointer argument is unused; its type alone selects this overload.
std::span<const EnumEntry<CurveInterpolation>> EnumEntries(CurveInterpolation*) {
  return kInterpolations;
}

void Keyframe::Describe(TypeBuilder<Keyframe>& t) {
  t.Field("Time", &Keyframe::Time)
      .Field("Value", &Keyframe::Value)
      .Field("InTangent", &Keyframe::InTangent)
      .Field("OutTangent", &Keyframe::OutTangent);
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& t) {
  t.Field("Keys", &AnimationCurve::Keys).Field("Interpolation", &AnimationCurve::Interpolation);
}

float AnimationCurve::Evaluate(float time) const {
  if (Keys.empty()) return 0.0f;
  if (time <= Keys.front().Time) return Keys.front().Value;
  if (time >= Keys.back().Time) return Keys.back().Value;
  // Finds the first key later than time. The early returns guarantee that it exists and has a key
  // before it. With values 0 and 10 at seconds 0 and 2, time 0.5 gives u = 0.25, and Linear yields
  // 2.5.
  auto next =
      std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const Keyframe& k) { return t < k.Time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.Time - a.Time;
  if (span <= 0.0f) return b.Value;
  float u = (time - a.Time) / span;
  switch (Interpolation) {
    case CurveInterpolation::Constant:
      return a.Value;
    case CurveInterpolation::Smooth: {
      float u2 = u * u, u3 = u2 * u;
      // Tangents are slopes per second, so span scales them to u, which runs from 0 to 1. With
      // flat tangents the example above gives 1.5625.
      float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
      return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
    }
    case CurveInterpolation::Linear:
      break;
  }
  return a.Value + (b.Value - a.Value) * u;
}

bool AnimationCurve::SortKeys() {
  auto byTime = [](const Keyframe& x, const Keyframe& y) { return x.Time < y.Time; };
  if (std::is_sorted(Keys.begin(), Keys.end(), byTime)) return true;
  // Stable, so keys sharing a time keep their authored order and the curve continues from the last
  // of them.
  std::stable_sort(Keys.begin(), Keys.end(), byTime);
  return false;
}

}  // namespace Engine
