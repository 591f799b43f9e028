/*
 * Builds the offset paths of punches and shakes and samples them. Punch and Shake fill two
 * parallel vectors, the offset reached by each segment and the progress at which it ends, and
 * Sample looks up the segment for a progress and blends from the previous offset. The last offset
 * is zero and the last end is exactly 1, so a finished path is back at the start value.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace Engine {

namespace {
// About `vibrato` segments per second: at least two (out and back), at most a thousand.
int Segments(int vibrato, float duration) {
  // Vibrato 10 over 0.5 s gives 5 segments. The limits are tested as floats because converting a
  // too large float to int is undefined.
  float n = static_cast<float>(vibrato) * duration;
  if (!(n >= 2.0f)) return 2;
  return n >= 1000.0f ? 1000 : static_cast<int>(n);
}

// Segment i lasts in proportion to i + 1 (growing) or equally.
void SegmentEnds(int n, bool growing, std::vector<float>& ends) {
  ends.clear();
  // With four growing segments the total is 1 + 2 + 3 + 4 = 10 and the ends are 0.1, 0.3, 0.6 and
  // 1.
  float total = growing ? static_cast<float>(n) * static_cast<float>(n + 1) * 0.5f : static_cast<float>(n);
  float sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += growing ? static_cast<float>(i + 1) : 1.0f;
    ends.push_back(sum / total);
  }
  // Rounding may leave the last sum just off 1, and Sample needs an end that covers t = 1.
  ends.back() = 1.0f;
}
}  // namespace

void TweenPath::Punch(const Vector3& punch, float duration, int vibrato, float elasticity,
                      std::vector<Vector3>& points, std::vector<float>& ends) {
  int n = Segments(vibrato, duration);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  float strength = punch.Magnitude();
  // For a punch of length 1, four segments and elasticity 0.5, the reaches are 1, -0.375, 0.5 and
  // 0.
  const float decay = strength / static_cast<float>(n);
  points.clear();
  for (int i = 0; i < n; ++i) {
    if (i == n - 1) {
      points.push_back(Vector3::Zero());
      break;
    }
    if (i == 0)
      points.push_back(punch);
    else if (i % 2 == 1)
      points.push_back(-Vector3::ClampMagnitude(punch, strength * elasticity));
    else
      points.push_back(Vector3::ClampMagnitude(punch, strength));
    strength -= decay;
  }
  SegmentEnds(n, true, ends);
}

void TweenPath::Shake(float strength, float duration, int vibrato, float randomness, bool fadeOut,
                      std::vector<Vector3>& points, std::vector<float>& ends) {
  int n = Segments(vibrato, duration);
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  const float decay = strength / static_cast<float>(n);
  float angle = Random::Range(0.0f, 360.0f);
  points.clear();
  for (int i = 0; i < n; ++i) {
    if (i == n - 1) {
      points.push_back(Vector3::Zero());
      break;
    }
    // A half turn plus jitter sends each offset roughly opposite the last; with randomness 0 the
    // shake stays on one line.
    if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
    Quaternion tilt = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Vector3::Up());
    float rad = angle * Mathf::Deg2Rad;
    points.push_back(tilt * Vector3(std::cos(rad) * strength, std::sin(rad) * strength, 0));
    if (fadeOut) strength -= decay;
  }
  SegmentEnds(n, fadeOut, ends);
}

Vector3 TweenPath::Sample(const std::vector<Vector3>& points, const std::vector<float>& ends, Ease ease,
                          float t) {
  if (points.empty()) return Vector3::Zero();
  t = Mathf::Clamp01(t);
  // Finds the first segment ending at or after t. With ends 0.1, 0.3, 0.6 and 1, t = 0.45 falls in
  // the third, halfway along it.
  size_t k = static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), t) - ends.begin());
  if (k >= points.size()) return points.back();
  float start = k == 0 ? 0.0f : ends[k - 1];
  float span = ends[k] - start;
  float local = span > 0 ? (t - start) / span : 1.0f;
  Vector3 prev = k == 0 ? Vector3::Zero() : points[k - 1];
  return Vector3::LerpUnclamped(prev, points[k], Easing::Evaluate(ease, local));
}

}  // namespace Engine
