/*
 * Checks that the view turns the joystick's pixel positions into canvas units. The scale is 2560 /
 * 1280 = 2, so pixel values are halved on the way into AnchoredPosition and SizeDelta, and
 * UpdateLayout then yields the screen rect that is compared with the press.
 */
#include <gtest/gtest.h>

#include "engine/input/FloatingJoystickView.h"
#include "engine/time/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/input/InputWorld.h"

using namespace InputTests;
using Engine::Input;
using Engine::Vector2;

// The view shows the ring where the press landed and the knob at the drag, in the canvas's
// units (here the canvas is scaled by 2 on a 2560 x 1440 screen), and hides both on release.
TEST(FloatingJoystickView, DrawsTheRingAtThePressAndTheKnobAtTheDrag) {
  Engine::Screen::SetSize(2560, 1440);
  InputWorld w;
  // Declared after the world whose runtime it uses, so it is destroyed first.
  Engine::UI::UISystem ui(w.engine.Rt());
  // Ring and knob are anchored to the lower left corner of a parent stretched over the canvas, so
  // their anchored positions count from the screen's origin.
  w.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
      {"type": "CanvasScaler", "ReferenceResolution": [1280, 720]}], "children": [
    {"name": "Stick", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
      {"type": "InputTests.CountingJoystick", "Radius": 100},
      {"type": "FloatingJoystickView", "Joystick": "Canvas/Stick", "Background": "Canvas/Stick/Ring", "Knob": "Canvas/Stick/Knob"}],
     "children": [{"name": "Ring", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0]}]},
                  {"name": "Knob", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0]}]}]}]}]})");
  auto& ring = *w.engine.Rt().ActiveScene().Root(0)->Find("Stick/Ring");
  auto& knob = *w.engine.Rt().ActiveScene().Root(0)->Find("Stick/Knob");
  EXPECT_FALSE(ring.ActiveSelf());
  EXPECT_FALSE(knob.ActiveSelf());

  Input::InjectPointerDown(0, {800, 600});
  w.Frame();
  Input::InjectPointerMove(0, {860, 680});
  w.Frame();
  ASSERT_TRUE(ring.ActiveSelf());
  auto* r = ring.GetComponent<Engine::UI::RectTransform>();
  EXPECT_EQ(r->AnchoredPosition, Vector2(400, 300));
  EXPECT_EQ(r->SizeDelta, Vector2(100, 100)) << "twice the radius, in canvas units";
  // The drag of (60, 80) is exactly 100 long, so the radius does not shorten it and the knob sits
  // at (860, 680) / 2.
  EXPECT_EQ(knob.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition, Vector2(430, 340));
  ui.UpdateLayout();
  EXPECT_EQ(r->ScreenRect().Center(), Vector2(800, 600)) << "drawn where the press landed";

  Input::InjectPointerUp(0, {860, 680});
  w.Frame();
  EXPECT_FALSE(ring.ActiveSelf());
  EXPECT_FALSE(knob.ActiveSelf());
}
