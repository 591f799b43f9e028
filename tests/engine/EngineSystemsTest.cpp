#include <gtest/gtest.h>

#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/TestSupport.h"

namespace {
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
  Engine::EngineSystems systems(engine.Rt());
  engine.LoadScene(R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "OrthographicSize": 5}]},
    {"name": "Point", "components": [{"type": "BoxCollider", "Size": [2, 2, 2]}]}]})");
  auto* tappable = Engine::FindObject("Point")->AddComponent<Tappable>();
  engine.Frames(1);
  Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, {640, 360});
  Engine::Input::InjectPointerUp(Engine::Input::kMousePointerId, {640, 360});
  engine.Frames(1);
  EXPECT_EQ(tappable->taps, 1);
  Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, {20, 20});
  engine.Frames(1);
  EXPECT_EQ(tappable->taps, 1) << "nothing under a press at the corner";
  Engine::Input::InjectPointerUp(Engine::Input::kMousePointerId, {20, 20});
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
  auto* tappable = Engine::FindObject("Point")->AddComponent<Tappable>();
  int clicks = 0;
  Engine::FindObject("Canvas/Go")->GetComponent<Engine::UI::Button>()->onClick.AddListener([&] { ++clicks; });
  engine.Frames(1);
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
