#pragma once
// What a pointer handler is told: which pointer, where (screen pixels from the bottom left),
// how far it moved since the last event, where it went down, and the objects involved.
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;          // since the previous event of this pointer (drags: see EventSystem)
  Vector2 pressPosition;  // where it went down
  Vector2 scrollDelta;
  Ref<SceneObject> pointerEnter;  // the object under the pointer (the hit one)
  Ref<SceneObject> pointerPress;  // the object that took the press (null after a drag took over)
  Ref<SceneObject> pointerDrag;   // the object receiving drag events
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

}  // namespace Engine::UI
