#pragma once
// A float curve keyed by time (seconds). Before the first key it holds the first value,
// after the last key the last one. Keys must be in time order (AnimationClip sorts its
// curves once before first use).
#include <span>
#include <vector>

#include "engine/data/EnumEntry.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Linear: straight lines between keys; Constant: each key's value until the next key;
// Smooth: cubic Hermite through the keys with their tangents (0: flat, easing in and out).
enum class CurveInterpolation { Linear = 0, Constant = 1, Smooth = 2 };
std::span<const EnumEntry<CurveInterpolation>> EnumEntries(CurveInterpolation*);

struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;  // slope (value per second) arriving at the key, for Smooth curves
  float OutTangent = 0;
  static void Describe(TypeBuilder<Keyframe>& t);
};

struct AnimationCurve {
  std::vector<Keyframe> Keys;
  CurveInterpolation Interpolation = CurveInterpolation::Linear;

  static void Describe(TypeBuilder<AnimationCurve>& t);
  float Evaluate(float time) const;
  // Time of the last key (0 without keys).
  float Length() const { return Keys.empty() ? 0.0f : Keys.back().Time; }
  // Puts the keys in time order; false when they were not.
  bool SortKeys();
};

}  // namespace Engine
