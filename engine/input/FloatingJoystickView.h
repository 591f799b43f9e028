#pragma once
// Draws a floating joystick: its background ring where the press landed and the knob at the
// drag, both hidden while the stick is not held by a pointer. Background and Knob are
// rectangles with both anchors at the bottom left of a rectangle that covers the screen (a
// canvas root, or one stretched over it); the view writes their positions (and the ring's
// size, twice the joystick's radius) every frame after the input phase.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class FloatingJoystick;
template <class T>
class TypeBuilder;
namespace UI {
class RectTransform;
}

class FloatingJoystickView : public Component {
 public:
  Ref<FloatingJoystick> Joystick;
  Ref<UI::RectTransform> Background;
  Ref<UI::RectTransform> Knob;

  static void Describe(TypeBuilder<FloatingJoystickView>& t);
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool shown);
  bool shown_ = true;
};

}  // namespace Engine
