#pragma once
// The interface's pointer input. The input layer calls PointerDown / PointerMove / PointerUp
// with screen positions in pixels from the bottom left, on the main thread (normally from an
// input-phase frame system); tests and the autopilot call the same functions. Events are
// delivered inside those calls, after the layout was brought up to date:
//   down:  enter/exit to the objects under the pointer, pointer down to the first handler up
//          from the topmost raycast target (see UISystem::Raycast);
//   move:  enter/exit; once a pressed pointer has moved DragThreshold pixels and an object
//          from the press point up handles drags, begin drag then drag (its delta covering the
//          whole way since the press), then drag on every further move with the move's delta.
//          A drag cancels the click: the pressed object gets its pointer up at once if the
//          drag went to another object (a scroll area around a button);
//   up:    pointer up to the pressed object, click when released over the object that took
//          the press and no drag began, then end drag.
// Pointer ids: kMousePointer (-1) is the mouse, which keeps hovering after a release; other
// ids are touches, which leave when they are released.
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class UISystem;

class EventSystem {
 public:
  static constexpr int kMousePointer = -1;
  static constexpr int kMaxPointers = 10;

  explicit EventSystem(UISystem& ui) : ui_(ui) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  float DragThreshold = 10;  // pixels

  void PointerDown(int id, const Vector2& position);
  void PointerMove(int id, const Vector2& position);
  void PointerUp(int id, const Vector2& position);
  void Scroll(int id, const Vector2& position, const Vector2& delta);
  // Ends a pointer without a click (a touch the system cancelled, a lost window): pointer
  // up and end drag are still delivered, so pressed looks and drags finish.
  void CancelPointer(int id);

  // Whether a raycast target of the interface is under the point. Input that must ignore
  // touches starting over the interface (the camera drag, the joystick) asks this on press.
  bool IsPointerOverUI(const Vector2& position);
  // Whether pointer `id` went down over the interface and is still down.
  bool IsPointerOverUI(int id) const;

  // A press and release at one point, for tests and the autopilot.
  void Tap(const Vector2& position, int id = 0);
  // Taps the centre of an object's rectangle; false (and no tap) when the object is not the
  // one the pointer would hit there (hidden, covered, or not a raycast target).
  bool TapObject(const SceneObject& object, int id = 0);

  const PointerEventData* Pointer(int id) const;

 private:
  struct Slot {
    bool used = false;
    int id = 0;
    PointerEventData data;
    Vector2 last;
    bool downOverUI = false;
  };
  Slot* Find(int id);
  Slot* FindOrAdd(int id);
  SceneObject* HitObject(const Vector2& position);
  void UpdateHover(Slot& s, SceneObject* now);
  void Release(Slot& s, bool click);

  UISystem& ui_;
  Slot slots_[kMaxPointers];
};

}  // namespace Engine::UI
