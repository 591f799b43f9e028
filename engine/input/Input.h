#pragma once
// What game code asks of the input, and how the window layer, tests and the autopilot feed
// it. Everything goes through the installed InputSystem (InputSystem.h). Queries answer for
// the current frame: nothing is down and no key is held when no system is installed. Feeding
// without an installed system is a programming error.
#include <vector>

#include "engine/input/DeviceEvent.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Pointer.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Input {
 public:
  // The id the window layer gives the mouse; fingers use their own ids (0 and up).
  static constexpr int kMousePointerId = -1;

  // Feeding, between frames; applied at the start of the next frame. Positions are screen
  // pixels from the bottom left.
  static void InjectPointerDown(int pointerId, Vector2 screenPosition);
  static void InjectPointerMove(int pointerId, Vector2 screenPosition);
  static void InjectPointerUp(int pointerId, Vector2 screenPosition);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  // An analog stick for the autopilot and tests: held until changed, (0, 0) lets go. It
  // drives the on-screen joysticks as a player's drag would.
  static void InjectAxes(Vector2 axes);
  // A mouse wheel (or touchpad scroll) of `notches` at a screen position: y > 0 turns the
  // wheel away from the user. It goes to the interface under the position.
  static void InjectScroll(Vector2 screenPosition, Vector2 notches);
  // Any device event (the window layer's road in): input is pushed as by the calls above,
  // the rest applies at once (InputSystem::Deliver). Only input needs an installed system.
  static void Deliver(const DeviceEvent& event);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static int PointerCount();
  static const Pointer* GetPointer(int index);
  static const Pointer* FindPointer(int pointerId);
  // Where the last pointer event of any pointer happened (a hovering mouse included).
  static Vector2 PointerPosition();
  // The injected axes, else WASD and the arrow keys; inside the unit circle.
  static Vector2 MoveAxes();
  // The wheel notches of this frame, summed.
  static Vector2 ScrollDelta();
  static const std::vector<InputEvent>& FrameEvents();

  // The UI toolkit answers this; presses that start over the interface are its own.
  static void SetPointerOverUiQuery(PointerOverUiQuery query);
  static bool IsPointerOverUi(int pointerId);

 private:
  static InputSystem& Feed();
};

}  // namespace Engine
