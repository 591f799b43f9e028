#pragma once
// A two-axis stick that drives a walker: the on-screen joystick offers it, and so can game
// code (a scripted or follower-fed stick). Axes are in [-1, 1] and together stay inside the
// unit circle for the engine's own sources. A component, so authored data and Ref can hold it.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class JoystickInput : public Component {
 public:
  virtual float Horizontal() const = 0;
  virtual float Vertical() const = 0;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
};

}  // namespace Engine
