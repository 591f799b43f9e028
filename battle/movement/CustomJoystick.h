#pragma once
// The virtual joystick a follower feeds: the same two-axis input the on-screen joystick offers,
// set by code. Followers pass raw offsets to their target; an offset within Sensitivity counts
// as arrived and reads as no input.
#include "engine/input/JoystickInput.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Movement {

class CustomJoystick : public Engine::JoystickInput {
 public:
  float Sensitivity = 1;

  static void Describe(Engine::TypeBuilder<CustomJoystick>& t);

  float Horizontal() const override { return horizontal; }
  float Vertical() const override { return vertical; }
  void SetHorizontal(float value) { horizontal = value; }
  void SetVertical(float value) { vertical = value; }

  // Sets the axes; true (and both axes zero) when (h, v) lies within Sensitivity.
  bool UpdateDirection(float h, float v);
  bool UpdateDirection(const Engine::Vector2& direction) { return UpdateDirection(direction.x, direction.y); }
  // x and z of a ground-plane offset.
  bool UpdateDirection(const Engine::Vector3& direction) { return UpdateDirection(direction.x, direction.z); }

 private:
  float horizontal = 0;
  float vertical = 0;
};

}  // namespace Corvans::Movement
