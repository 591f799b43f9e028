/*
 * Feeds pointer and wheel input into a headless engine and checks who receives it: a collider in
 * the world, an interface button or a scroll handler. Each test loads a scene from JSON, attaches
 * a counting component from code, injects input between frames and runs a frame before it reads
 * the counters. The counters add up over a whole test, so a count that stays the same is the proof
 * that a press or a wheel turn reached nobody.
 */
#include <gtest/gtest.h>

#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/TestSupport.h"

namespace {
// Counts the presses that get through to the world. It is attached with AddComponent, so no scene
// has to name it, and nothing resets the count within a test.
class Tappable : public Engine::Component {
 public:
  int taps = 0;
  void OnMouseDown() override { ++taps; }
};
}  // namespace

// A press on the screen reaches the collider under it, unless the interface has it.
TEST(EngineSystems, PressesReachTheColliderUnderThePointer) {
  Engine::RegisterEngineTypes();
  TestSupport::HeadlessEngine engine;
  // Works on the runtime of the engine above, so it is declared after it and therefore destroyed
  // before it.
  Engine::EngineSystems systems(engine.Rt());
  engine.LoadScene(R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "OrthographicSize": 5}]},
    {"name": "Point", "components": [{"type": "BoxCollider", "Size": [2, 2, 2]}]}]})");
  auto* tappable = Engine::FindObject("Point")->AddComponent<Tappable>();
  engine.Frames(1);
  // Down and up are both fed before one frame, and the press must still count although the pointer
  // is already up again when the frame ends.
  Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, {640, 360});
  Engine::Input::InjectPointerUp(Engine::Input::kMousePointerId, {640, 360});
  engine.Frames(1);
  EXPECT_EQ(tappable->taps, 1);
  Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, {20, 20});
  engine.Frames(1);
  EXPECT_EQ(tappable->taps, 1) << "nothing under a press at the corner";
  Engine::Input::InjectPointerUp(Engine::Input::kMousePointerId, {20, 20});
  // From here the query claims each position for the interface, so the same centre press that
  // counted before must leave taps at 1.
  Engine::Input::SetPointerOverUiQuery([](int, Engine::Vector2) { return true; });
  Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, {640, 360});
  engine.Frames(1);
  EXPECT_EQ(tappable->taps, 1) << "a press over the interface belongs to the interface";
}

#include "engine/ui/Button.h"

// The same pointer path a player's mouse takes: injected input reaches the interface's
// buttons, and a press over a button is not also a press on the world behind it.
TEST(EngineSystems, InjectedPointersClickButtonsAndShieldTheWorldBehindThem) {
  Engine::RegisterEngineTypes();
  TestSupport::HeadlessEngine engine;
  Engine::EngineSystems systems(engine.Rt());
  engine.LoadScene(R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "OrthographicSize": 5}]},
    {"name": "Point", "components": [{"type": "BoxCollider", "Size": [20, 2, 20]}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
       {"type": "CanvasScaler", "ReferenceResolution": [1280, 720]}],
     "children": [{"name": "Go", "components": [{"type": "RectTransform", "SizeDelta": [200, 100]},
                                                {"type": "Image"}, {"type": "Button"}]}]}]})");
  // The box is 20 units wide, so it lies behind the button and also under the later press at (100,
  // 100); only the button decides who gets which press.
  auto* tappable = Engine::FindObject("Point")->AddComponent<Tappable>();
  int clicks = 0;
  Engine::FindObject("Canvas/Go")->GetComponent<Engine::UI::Button>()->onClick.AddListener([&] { ++clicks; });
  engine.Frames(1);
  // At the reference size the centred button spans 540 to 740 across and 310 to 410 down: this
  // press is on it, the one at (100, 100) is beside it.
  Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, {640, 360});
  Engine::Input::InjectPointerUp(Engine::Input::kMousePointerId, {640, 360});
  engine.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tappable->taps, 0);
  Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, {100, 100});
  Engine::Input::InjectPointerUp(Engine::Input::kMousePointerId, {100, 100});
  engine.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tappable->taps, 1) << "beside the button the world gets the press";
}

#include "engine/ui/EventHandlers.h"

namespace {
class WheelCatcher : public Engine::Component, public Engine::UI::IScrollHandler {
 public:
  Engine::Vector2 total;
  // Kept apart from the sum, so that two notches merged into one call would show: the total would
  // still be 3, but the count 1.
  int events = 0;
  void OnScroll(Engine::UI::PointerEventData& e) override {
    total += e.scrollDelta;
    ++events;
  }
};
}  // namespace

// A wheel turn goes to the scroll handler under the mouse, in the frame after it was fed, and
// the frame's sum reads from the input; beside the handler nothing receives it.
TEST(EngineSystems, WheelNotchesReachTheScrollHandlerUnderTheMouse) {
  Engine::RegisterEngineTypes();
  TestSupport::HeadlessEngine engine;
  Engine::EngineSystems systems(engine.Rt());
  engine.LoadScene(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
       {"type": "CanvasScaler", "ReferenceResolution": [1280, 720]}],
     "children": [{"name": "Map", "components": [{"type": "RectTransform", "SizeDelta": [400, 400]}, {"type": "Image"}]}]}]})");
  auto* catcher = Engine::FindObject("Canvas/Map")->AddComponent<WheelCatcher>();
  engine.Frames(1);
  Engine::Input::InjectScroll({640, 360}, {0, 1});
  Engine::Input::InjectScroll({640, 360}, {0, 2});
  EXPECT_EQ(catcher->events, 0) << "fed between frames, delivered in the next one";
  engine.Frames(1);
  EXPECT_EQ(catcher->events, 2);
  EXPECT_FLOAT_EQ(catcher->total.y, 3);
  EXPECT_FLOAT_EQ(Engine::Input::ScrollDelta().y, 3);
  // The map spans 440 to 840 across and 160 to 560 down at the reference size, so this notch
  // misses it. The input's own sum still takes it, as that does not depend on a handler.
  Engine::Input::InjectScroll({20, 20}, {0, -1});
  engine.Frames(1);
  EXPECT_EQ(catcher->events, 2);
  EXPECT_FLOAT_EQ(Engine::Input::ScrollDelta().y, -1);
  engine.Frames(1);
  EXPECT_FLOAT_EQ(Engine::Input::ScrollDelta().y, 0) << "the sum is of one frame";
}
