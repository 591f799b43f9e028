#pragma once
// The on-screen joystick that appears where a press lands inside its touch area, follows the
// drag, and disappears on release. Axes are the knob's offset over the radius, inside the
// unit circle, zero inside the dead zone. Without a press, the injected axes or WASD and the
// arrow keys drive it. Hiding its object lets go and zeroes the axes.
//
// Its look (background and knob) is drawn by the interface from Visible(), Centre(),
// KnobOffset() and Radius. The engine knows no game signals: a game joystick overrides
// OnFirstPress, which runs once per scene on the first press (pointer, key or axes).
#include "engine/input/JoystickInput.h"
#include "engine/math/Vector2.h"

namespace Engine {

class InputSystem;
struct Pointer;
template <class T>
class TypeBuilder;

class FloatingJoystick : public JoystickInput {
 public:
  float Radius = 100.0f;     // knob travel at full input, screen pixels
  float HandleRange = 1.0f;  // knob travel drawn, as a part of the radius
  float DeadZone = 0.0f;     // input magnitude below which the axes read zero
  Vector2 AreaMin{0, 0};     // the touch area, as parts of the screen from the bottom left
  Vector2 AreaMax{1, 1};
  bool IgnorePressesOverUi = true;
  bool KeyboardEnabled = true;

  static void Describe(TypeBuilder<FloatingJoystick>& t);

  float Horizontal() const override { return axes_.x; }
  float Vertical() const override { return axes_.y; }

  bool Visible() const { return pointerId_ != kNoPointer; }
  bool IsPressed() const { return Visible(); }
  Vector2 Centre() const { return centre_; }
  Vector2 KnobOffset() const { return knob_; }
  // True once the first press of the current scene happened.
  bool StartedMoving() const;

  // The frame step, called by the input system in its phase.
  void ProcessInput(InputSystem& input);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Once per scene, on the first press. Runs inside the input phase, before any Update.
  virtual void OnFirstPress() {}

 private:
  static constexpr int kNoPointer = -1000000;

  bool InArea(Vector2 screenPosition) const;
  const Pointer* FindPress(InputSystem& input) const;
  void Capture(InputSystem& input, const Pointer& p);
  void Drag(Vector2 screenPosition);
  void Release(InputSystem* input);
  void NotePress(InputSystem& input);

  Vector2 axes_;
  Vector2 centre_;
  Vector2 knob_;
  int pointerId_ = kNoPointer;
  long long firstPressLoad_ = -1;  // the scene load in which the first press happened
  bool axesHeld_ = false;          // keys or injected axes were in use last frame
};

}  // namespace Engine
