/*
 * Static access to the installed InputSystem, for code that feeds input and code that reads it.
 * Injected values become events pushed to that system, which has to exist; the read calls need
 * none and then report nothing pressed, no pointers and zero vectors. Nothing is stored here apart
 * from one empty event list.
 */
#include "engine/input/Input.h"

#include "engine/core/Assert.h"

namespace Engine {

// Every call that feeds input goes through here, so a missing system is reported at the call that
// needed it.
InputSystem& Input::Feed() {
  InputSystem* s = InputSystem::Current();
  CORVANS_ASSERT(s != nullptr, "input fed before an InputSystem was installed");
  return *s;
}

void Input::InjectPointerDown(int pointerId, Vector2 p) {
  Feed().Push({InputEventType::PointerDown, pointerId, KeyCode::None, p});
}
void Input::InjectPointerMove(int pointerId, Vector2 p) {
  Feed().Push({InputEventType::PointerMove, pointerId, KeyCode::None, p});
}
void Input::InjectPointerUp(int pointerId, Vector2 p) {
  Feed().Push({InputEventType::PointerUp, pointerId, KeyCode::None, p});
}
void Input::InjectKeyDown(KeyCode key) {
  // Key events belong to no pointer, so the id and position are only fillers.
  Feed().Push({InputEventType::KeyDown, 0, key, {}});
}
void Input::InjectKeyUp(KeyCode key) {
  Feed().Push({InputEventType::KeyUp, 0, key, {}});
}
void Input::InjectAxes(Vector2 axes) {
  // The axes travel in the slot that pointer events use for their position.
  Feed().Push({InputEventType::Axes, 0, KeyCode::None, axes});
}
void Input::InjectScroll(Vector2 p, Vector2 notches) {
  // The position comes first and the scroll amount second; both are Vector2, so the compiler would
  // not notice a swap.
  Feed().Push({InputEventType::Scroll, kMousePointerId, KeyCode::None, p, notches});
}

// Window events such as a resize or quit still reach the application when no input system is
// installed; input events do not.
void Input::Deliver(const DeviceEvent& event) {
  if (InputSystem* s = InputSystem::Current())
    s->Deliver(event);
  else if (event.type == DeviceEventType::Input)
    Feed();  // fails: input needs a system
  else
    InputSystem::ApplyToApplication(event);
}

bool Input::GetKey(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s != nullptr && s->Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s != nullptr && s->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s != nullptr && s->KeyUp(key);
}

int Input::PointerCount() {
  InputSystem* s = InputSystem::Current();
  return s != nullptr ? s->PointerCount() : 0;
}
const Pointer* Input::GetPointer(int index) {
  InputSystem* s = InputSystem::Current();
  // Indices are checked here, so a loop that runs past PointerCount() gets null.
  if (s == nullptr || index < 0 || index >= s->PointerCount()) return nullptr;
  return &s->PointerAt(index);
}
const Pointer* Input::FindPointer(int pointerId) {
  InputSystem* s = InputSystem::Current();
  return s != nullptr ? s->FindPointer(pointerId) : nullptr;
}
Vector2 Input::PointerPosition() {
  InputSystem* s = InputSystem::Current();
  return s != nullptr ? s->LastPointerPosition() : Vector2{};
}
Vector2 Input::MoveAxes() {
  InputSystem* s = InputSystem::Current();
  return s != nullptr ? s->MoveAxes() : Vector2{};
}
Vector2 Input::ScrollDelta() {
  InputSystem* s = InputSystem::Current();
  return s != nullptr ? s->ScrollDelta() : Vector2{};
}
const std::vector<InputEvent>& Input::FrameEvents() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<InputEvent> none;
  InputSystem* s = InputSystem::Current();
  return s != nullptr ? s->FrameEvents() : none;
}

void Input::SetPointerOverUiQuery(PointerOverUiQuery query) {
  Feed().SetPointerOverUiQuery(std::move(query));
}

bool Input::IsPointerOverUi(int pointerId) {
  InputSystem* s = InputSystem::Current();
  if (s == nullptr) return false;
  const Pointer* p = s->FindPointer(pointerId);
  // An id with no current pointer is tested at the last known pointer position.
  return s->IsPointerOverUi(pointerId, p != nullptr ? p->position : s->LastPointerPosition());
}

}  // namespace Engine
