#pragma once
// One raw input event, as fed by the window layer, a test or the autopilot.
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class InputEventType : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Axes, Scroll };

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  int pointerId = 0;            // pointer events
  KeyCode key = KeyCode::None;  // key events
  Vector2 value;                // pointer position in pixels, or the axes
  Vector2 scroll;               // scroll events: wheel notches, x right and y away from the user
};

}  // namespace Engine
