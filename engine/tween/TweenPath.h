#pragma once
// The paths of punches and shakes: a series of offsets from the start value, each reached
// over one segment (eased by the tween's ease), ending back at zero offset.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace Engine {

class TweenPath {
 public:
  // Towards `punch`, then back and forth with decreasing reach (`elasticity` 0..1 scales the
  // back swings) for about `vibrato` swings per second, each segment longer than the last.
  static void Punch(const Vector3& punch, float duration, int vibrato, float elasticity,
                    std::vector<Vector3>& points, std::vector<float>& ends);
  // Random offsets of length `strength` (shrinking to nothing when `fadeOut`), about
  // `vibrato` per second; each turns from the last by 180° ± `randomness` degrees.
  static void Shake(float strength, float duration, int vibrato, float randomness, bool fadeOut,
                    std::vector<Vector3>& points, std::vector<float>& ends);
  // The offset at progress t in [0, 1].
  static Vector3 Sample(const std::vector<Vector3>& points, const std::vector<float>& ends, Ease ease,
                        float t);
};

}  // namespace Engine
