#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/CameraDragMover.h"
#include "engine/math/Mathf.h"
#include "tests/engine/input/InputWorld.h"

using namespace InputTests;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;

namespace InputTests {
// As the game's fixed camera does: after the drag step, z stays where it started and x stays
// inside [-8, 8].
class ClampingMover : public Engine::CameraDragMover {
 public:
  static void Describe(Engine::TypeBuilder<ClampingMover>& t) { t.Base<Engine::CameraDragMover>(); }
  void LateUpdate() override {
    Engine::Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({Engine::Mathf::Clamp(p.x, -8.0f, 8.0f), p.y, 0});
  }
};
}  // namespace InputTests

namespace {
// A camera looking straight down at the ground from y = 20, orthographic size 10: the 720
// pixels of the screen's height span 20 units, so 36 pixels are one unit; screen right is +x
// and screen up is +z.
std::string CameraScene(const std::string& moverType, const std::string& moverFields) {
  return R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
      "components": [{"type": "Engine.Camera", "OrthographicSize": 10},
                     {"type": ")" +
         moverType + R"(")" + moverFields + R"(}]}]})";
}

Vector3 CamPos(InputWorld& w) {
  return w.engine.Rt().ActiveScene().Find("Cam")->GetTransform().Position();
}

// Drags pointer 0 by `pixels` from the middle of the screen within one frame.
void Drag(InputWorld& w, Vector2 pixels) {
  Input::InjectPointerDown(0, {640, 360});
  w.Frame();
  Input::InjectPointerMove(0, Vector2{640, 360} + pixels);
  Input::InjectPointerUp(0, Vector2{640, 360} + pixels);
}
}  // namespace

TEST(CameraDragMover, GroundUnderTheFingerFollowsItWithDampening) {
  struct Case {
    const char* fields;
    float sensitivity;
    float firstStepShare;  // of the whole move, in the first frame after the drag
  };
  for (const Case& c : std::vector<Case>{{"", 1, 10.0f / 60},
                                         {R"(, "Sensitivity": 2)", 2, 10.0f / 60},
                                         {R"(, "Dampening": 0)", 1, 1},
                                         {R"(, "Dampening": 30)", 1, 0.5f}}) {
    SCOPED_TRACE(c.fields);
    InputWorld w;
    w.Load(CameraScene("Engine.CameraDragMover", c.fields));
    Drag(w, {360, 180});  // 10 units right, 5 up: the camera goes 10 left, 5 back
    w.Frame();
    Vector3 target{-10 * c.sensitivity, 20, -5 * c.sensitivity};
    EXPECT_NEAR(CamPos(w).x, target.x * c.firstStepShare, 1e-3f);
    EXPECT_NEAR(CamPos(w).z, target.z * c.firstStepShare, 1e-3f);
    float lastX = CamPos(w).x;
    for (int i = 0; i < 90; ++i) {
      w.Frame();
      EXPECT_LE(CamPos(w).x, lastX + 1e-6f) << "glides one way, no overshoot";
      EXPECT_GE(CamPos(w).x, target.x - 1e-4f);
      lastX = CamPos(w).x;
    }
    EXPECT_NEAR(CamPos(w).x, target.x, 1e-2f);
    EXPECT_NEAR(CamPos(w).z, target.z, 1e-2f);
    EXPECT_EQ(CamPos(w).y, 20.0f) << "height untouched";
  }
}

TEST(CameraDragMover, StaysInsideItsLimits) {
  InputWorld w;
  w.Load(CameraScene("Engine.CameraDragMover",
                     R"(, "LimitsEnabled": true, "MinX": -4, "MaxX": 4, "MinZ": -1, "MaxZ": 30)"));
  auto* mover = w.Get<Engine::CameraDragMover>("Cam");
  Drag(w, {720, 360});  // asks for (-20, -10)
  for (int i = 0; i < 60; ++i) {
    w.Frame();
    EXPECT_GE(CamPos(w).x, -4.0f);
    EXPECT_GE(CamPos(w).z, -1.0f);
  }
  EXPECT_NEAR(CamPos(w).x, -4, 1e-3f);
  EXPECT_NEAR(CamPos(w).z, -1, 1e-3f);
  Drag(w, {-36, -36});  // one unit back: answered at once, no slack from the far drag
  w.Frame();
  EXPECT_GT(CamPos(w).x, -4.0f);
  EXPECT_GT(CamPos(w).z, -1.0f);
  EXPECT_NEAR(mover->Target().x, -3, 1e-3f);
}

TEST(CameraDragMover, IgnoresPressesOverTheInterfaceAndPointersAJoystickTook) {
  InputWorld w;
  w.Load(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
      "components": [{"type": "Engine.Camera"}, {"type": "Engine.CameraDragMover"}]},
      {"name": "Stick", "components": [{"type": "Engine.FloatingJoystick", "AreaMax": [0.25, 1]}]}]})");
  Input::SetPointerOverUiQuery([](int, Vector2 p) { return p.y > 600; });
  Input::InjectPointerDown(0, {640, 650});  // on the interface
  Input::InjectPointerDown(1, {100, 300});  // the joystick's
  w.Frame();
  Input::InjectPointerMove(0, {900, 300});
  Input::InjectPointerMove(1, {300, 300});
  w.Frame(30);
  EXPECT_EQ(CamPos(w), (Vector3{0, 20, 0}));
  EXPECT_TRUE(w.Get<Engine::FloatingJoystick>("Stick")->Visible());

  Input::InjectPointerDown(2, {640, 300});
  w.Frame();
  Input::InjectPointerMove(2, {604, 300});
  w.Frame(60);
  EXPECT_NEAR(CamPos(w).x, 1, 1e-2f) << "a press on the open ground drags";
}

TEST(CameraDragMover, AClampInLateUpdateNeitherSlowsTheFreeAxisNorLeavesSlack) {
  InputWorld w;
  Engine::TypeOf<ClampingMover>();
  w.Load(CameraScene("InputTests.ClampingMover", ""));
  Drag(w, {360, 360});  // asks for (-10, -10); z is held at 0 and x clamped at -8
  float share = 10.0f / 60;
  for (int n = 1; n <= 8; ++n) {
    w.Frame();
    float expected = -10 * (1 - std::pow(1 - share, static_cast<float>(n)));
    EXPECT_NEAR(CamPos(w).x, std::fmax(expected, -8.0f), 1e-3f) << "frame " << n;
    EXPECT_EQ(CamPos(w).z, 0.0f);
  }
  w.Frame(30);
  EXPECT_EQ(CamPos(w).x, -8.0f);
  Drag(w, {-36, 0});
  w.Frame();
  EXPECT_NEAR(CamPos(w).x, -8 + share, 1e-3f) << "dragging back moves it at once";
}
