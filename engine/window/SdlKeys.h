#pragma once
// The engine's key for an SDL scancode (a key's place on the keyboard, so WASD moves on any
// layout). Keys the engine does not know give KeyCode::None. The phone's back button
// arrives as Escape.
#include "engine/input/KeyCode.h"

namespace Engine {

KeyCode KeyFromScancode(int scancode);

}  // namespace Engine
