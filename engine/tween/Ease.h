#pragma once
// Easing curves: how a tween's progress maps to its value, 0 → 0 and 1 → 1. Back and
// Elastic overshoot on the way. OutQuad is the default of every tween.
#include <span>

#include "engine/data/EnumEntry.h"

namespace Engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
std::span<const EnumEntry<Ease>> EnumEntries(Ease*);

class Easing {
 public:
  static constexpr Ease Default = Ease::OutQuad;
  // The eased value at progress t in [0, 1].
  static float Evaluate(Ease ease, float t);
};

}  // namespace Engine
