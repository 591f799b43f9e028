/*
 * Turns a captured pointer, injected axes or keys into a two-axis stick value. Each step serves a
 * held pointer first, then looks for a new press, and reads axes and keys only when there is
 * neither. Capture, Drag and Release keep pointerId_, centre_, knob_ and axes_ in step, while
 * every kind of press passes through NotePress, which limits the hook to once per scene load.
 */
#include "engine/input/FloatingJoystick.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Screen.h"

namespace Engine {

void FloatingJoystick::Describe(TypeBuilder<FloatingJoystick>& t) {
  t.Field("Radius", &FloatingJoystick::Radius)
      .Field("HandleRange", &FloatingJoystick::HandleRange)
      .Field("DeadZone", &FloatingJoystick::DeadZone)
      .Field("AreaMin", &FloatingJoystick::AreaMin)
      .Field("AreaMax", &FloatingJoystick::AreaMax)
      .Field("IgnorePressesOverUi", &FloatingJoystick::IgnorePressesOverUi)
      .Field("KeyboardEnabled", &FloatingJoystick::KeyboardEnabled);
}

namespace {
bool warnedNoInputSystem = false;
}  // namespace

void FloatingJoystick::Awake() {
  const std::string where = "FloatingJoystick '" + Owner().Path() + "': ";
  // Written as a negated test so that NaN is caught too. Drag divides by Radius, so zero must not
  // get through.
  if (!(Radius > 0)) {
    Log::Warning(where + "Radius must be positive; using 1 pixel");
    Radius = 1;
  }
  if (!(DeadZone >= 0 && DeadZone < 1)) {
    Log::Warning(where + "DeadZone must be in [0, 1); using 0");
    DeadZone = 0;
  }
  if (!(HandleRange >= 0)) HandleRange = 0;
}

void FloatingJoystick::OnEnable() {
  if (InputSystem* s = InputSystem::Current()) {
    s->AddJoystick(this);
  } else if (!warnedNoInputSystem) {
    warnedNoInputSystem = true;
    Log::Warning("FloatingJoystick: no input system is installed; joysticks stay at rest");
  }
}

void FloatingJoystick::OnDisable() {
  InputSystem* s = InputSystem::Current();
  // Release skips the unclaim when there is no input system but still resets the stick.
  Release(s);
  axes_ = Vector2::Zero();
  axesHeld_ = false;
  if (s != nullptr) s->RemoveJoystick(this);
}

bool FloatingJoystick::StartedMoving() const {
  InputSystem* s = InputSystem::Current();
  // Comparing load counters makes this false again after a scene load, with no reset needed.
  return s != nullptr && firstPressLoad_ == s->SceneLoads();
}

void FloatingJoystick::ProcessInput(InputSystem& input) {
  if (pointerId_ != kNoPointer) {
    const Pointer* p = input.FindPointer(pointerId_);
    if (p != nullptr) Drag(p->position);
    if (p == nullptr || !p->held) Release(&input);
    return;  // released this frame: at rest until the next press
  }
  if (const Pointer* p = FindPress(input)) {
    // Copied before Capture, which may run the first-press hook.
    bool held = p->held;
    Capture(input, *p);
    if (!IsActiveAndEnabled()) return;  // the first-press hook hid it
    if (!held) Release(&input);         // pressed and released inside one frame
    return;
  }
  Vector2 v = input.InjectedAxes();
  // Injected axes win; keys are read only while those are zero.
  if (v == Vector2::Zero() && KeyboardEnabled) v = input.MoveAxes();
  if (v.Magnitude() < DeadZone) v = Vector2::Zero();
  bool held = v != Vector2::Zero();
  axes_ = v;
  // Only the change from rest to use counts as a press, so keys held over from the previous step
  // do not trigger the hook.
  if (held && !axesHeld_) NotePress(input);
  // The hook may have disabled the stick, and OnDisable then cleared this flag; the extra test
  // keeps it cleared.
  axesHeld_ = held && IsActiveAndEnabled();
}

bool FloatingJoystick::InArea(Vector2 s) const {
  // On a screen 1000 pixels wide, x = 250 becomes 0.25. The area's edges count as inside.
  float x = s.x / static_cast<float>(Screen::Width());
  float y = s.y / static_cast<float>(Screen::Height());
  return x >= AreaMin.x && x <= AreaMax.x && y >= AreaMin.y && y <= AreaMax.y;
}

const Pointer* FloatingJoystick::FindPress(InputSystem& input) const {
  for (int i = 0; i < input.PointerCount(); ++i) {
    const Pointer& p = input.PointerAt(i);
    // Tested where the press began, not where the pointer is now, so a quick slide out of the area
    // still counts.
    if (!p.pressed || p.claimed || !InArea(p.pressPosition)) continue;
    if (IgnorePressesOverUi && p.pressedOverUi) continue;
    return &p;
  }
  return nullptr;
}

void FloatingJoystick::Capture(InputSystem& input, const Pointer& p) {
  pointerId_ = p.id;
  centre_ = p.pressPosition;
  input.Claim(p.id);
  Drag(p.position);
  axesHeld_ = false;
  NotePress(input);
}

void FloatingJoystick::Drag(Vector2 screenPosition) {
  // With Radius 100 and HandleRange 0.5, a drag 150 pixels to the right gives 1.5, shortened to 1:
  // the knob is drawn 50 pixels out and the axes read (1, 0).
  Vector2 input = (screenPosition - centre_) / Radius;
  if (input.SqrMagnitude() > 1.0f) input = input.Normalized();
  knob_ = input * (Radius * HandleRange);
  // The dead zone affects the axes but not the knob. Values beyond it are not rescaled, so with
  // DeadZone 0.2 the magnitude starts at 0.2.
  axes_ = input.Magnitude() < DeadZone ? Vector2::Zero() : input;
}

void FloatingJoystick::Release(InputSystem* input) {
  if (pointerId_ != kNoPointer && input != nullptr) input->Unclaim(pointerId_);
  pointerId_ = kNoPointer;
  knob_ = axes_ = Vector2::Zero();
}

void FloatingJoystick::NotePress(InputSystem& input) {
  if (firstPressLoad_ == input.SceneLoads()) return;
  // Stored before the hook runs, so StartedMoving() is already true inside it and a nested call
  // returns at once.
  firstPressLoad_ = input.SceneLoads();
  OnFirstPress();
}

}  // namespace Engine
