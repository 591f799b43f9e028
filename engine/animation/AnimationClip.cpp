/*
 * Describes clips and their curves to the type system, and prepares a clip by sorting its curves'
 * keys and then settling its length.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace Engine {

void ClipCurve::Describe(TypeBuilder<ClipCurve>& t) {
  t.Base<AnimationCurve>()
      .Field("Path", &ClipCurve::Path)
      .Field("Type", &ClipCurve::Type)
      .Field("Property", &ClipCurve::Property);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
  t.Field("Length", &AnimationClip::Length).Field("Curves", &AnimationClip::Curves);
}

void AnimationClip::Prepare() {
  float last = 0;
  for (size_t i = 0; i < Curves.size(); ++i) {
    if (!Curves[i].SortKeys())
      Log::Warning("animation clip '" + Path() + "': the keys of curve " + std::to_string(i) + " (" +
                   Curves[i].Property + ") were out of time order and have been sorted");
    last = std::max(last, Curves[i].Length());
  }
  // An authored Length wins even when it is shorter than the keys: with a last key at 1.5, Length
  // 1 gives 1 and Length 0 gives 1.5.
  length_ = Length > 0 ? Length : last;
  prepared_ = true;
}

}  // namespace Engine
