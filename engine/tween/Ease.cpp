/*
 * Turns an easing choice and a progress t into an eased value through one switch in Evaluate. Many
 * families rest on a single "in" curve: the out form is 1 - in(1 - t), and the in-out form joins
 * two half-size copies through InOut. Bounce works the other way round, deriving its in form from
 * OutBounce. Progress is not clamped on entry; only some curves pin their ends.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {
// A new enumerator needs a row here as well as a case in Evaluate; without the row, EnumEntries
// does not list it.
const EnumEntry<Ease> kEases[] = {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                                  {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                                  {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                                  {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                                  {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                                  {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                                  {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                                  {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                                  {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                                  {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                                  {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                                  {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                                  {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                                  {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                                  {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                                  {"InOutBounce", Ease::InOutBounce}};

// Sets the depth of the overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// The larger factor makes the raw curve dip to about -0.2, which InOut halves, so the in-out form
// also overshoots by about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// Sine frequencies: one full swing takes 3 units of 10t, or 0.3 of the tween, and in the in-out
// form 4.5 units of 20t, or 0.225.
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

// In-out from an "in" curve: the first half eases in, the second half mirrors it.
template <class F>
float InOut(F in, float t) {
  // With in(x) = x * x, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The halves meet at 0.5 only
  // if in(1) is 1.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i)
    r *= t;
  return r;
}

// Four parabolas joined where each reaches 1. Because n equals d * d, the first arrives at t =
// 1/d, about 0.364. The later ones are centred on 1.5/d, 2.25/d and 2.625/d and dip to 0.75,
// 0.9375 and 0.984375, so each bounce is shallower. Changing one constant alone breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InExpo(float t) {
  // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to an exact 0.
  return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float InCirc(float t) {
  // The clamp keeps a t slightly above 1 from giving the square root of a negative number, which
  // is NaN.
  return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
float InBack(float t) {
  return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float InElastic(float t) {
  // Both ends are pinned, since the formula gives about -0.0005 at t = 0 and reaches 1 only up to
  // rounding.
  if (t <= 0) return 0.0f;
  if (t >= 1) return 1.0f;
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
}  // namespace

// The pointer's value is unused; its type alone selects this overload.
std::span<const EnumEntry<Ease>> EnumEntries(Ease*) {
  return kEases;
}

float Easing::Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine:
      return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
      return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return InOut([](float x) { return x * x; }, t);
    case Ease::InCubic:
      return Power(t, 3);
    case Ease::OutCubic:
      return 1.0f - Power(1.0f - t, 3);
    case Ease::InOutCubic:
      return InOut([](float x) { return Power(x, 3); }, t);
    case Ease::InQuart:
      return Power(t, 4);
    case Ease::OutQuart:
      return 1.0f - Power(1.0f - t, 4);
    case Ease::InOutQuart:
      return InOut([](float x) { return Power(x, 4); }, t);
    case Ease::InQuint:
      return Power(t, 5);
    case Ease::OutQuint:
      return 1.0f - Power(1.0f - t, 5);
    case Ease::InOutQuint:
      return InOut([](float x) { return Power(x, 5); }, t);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      // Without the pin, a finished tween would stop at 1 - 2^-10, about 0.999.
      return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return InOut(InExpo, t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return 1.0f - InCirc(1.0f - t);
    case Ease::InOutCirc:
      return InOut(InCirc, t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return 1.0f - InBack(1.0f - t);
    case Ease::InOutBack:
      return InOut([](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; }, t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return 1.0f - InElastic(1.0f - t);
    case Ease::InOutElastic:
      if (t <= 0) return 0.0f;
      if (t >= 1) return 1.0f;
      // Written out because its sine has a different frequency and phase from InElastic's. At t =
      // 0.5 the sine is -1 and the power is 1, so both branches give 0.5 and the curve has no
      // jump.
      return t < 0.5f
                 ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) *
                       0.5f
                 : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) *
                           0.5f +
                       1.0f;
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut([](float x) { return 1.0f - OutBounce(1.0f - x); }, t);
  }
  // Reached only by a value outside the enumerators, which then behaves as Linear.
  return t;
}

}  // namespace Engine
