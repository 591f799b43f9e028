#pragma once
// One pointer (the mouse, or a finger) as the input state shows it during a frame. Positions
// are screen pixels from the bottom left.
#include "engine/math/Vector2.h"

namespace Engine {

struct Pointer {
  int id = 0;
  Vector2 position;       // now
  Vector2 pressPosition;  // where it went down
  Vector2 delta;          // moved since the previous frame
  double pressTime = 0;   // real time of the press
  float maxTravel = 0;    // farthest distance from the press position so far
  bool held = false;      // down now
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame (a tap inside one frame is pressed and released)
  bool tap = false;       // released this frame, short and nearly still
  // Asked of the interface when the pointer went down: presses that start over a widget
  // belong to the interface, not to the joystick or the camera.
  bool pressedOverUi = false;
  // Taken by a joystick or a camera mover for the rest of this press.
  bool claimed = false;
};

}  // namespace Engine
