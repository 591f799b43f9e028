/*
 * Turns a raw offset into the two axis values and reports when it is short enough to count as
 * arrival.
 */
#include "battle/movement/CustomJoystick.h"

#include <cmath>

#include "engine/data/TypeBuilder.h"

namespace Corvans::Movement {

void CustomJoystick::Describe(Engine::TypeBuilder<CustomJoystick>& t) {
  t.Field("Sensitivity", &CustomJoystick::Sensitivity);
}

bool CustomJoystick::UpdateDirection(float h, float v) {
  horizontal = h;
  vertical = v;
  // The edge itself counts: with Sensitivity 1, (1, 0) reads as arrived.
  if (std::sqrt(h * h + v * v) <= Sensitivity) {
    horizontal = 0;
    vertical = 0;
    return true;
  }
  return false;
}

}  // namespace Corvans::Movement
