#include "engine/input/Input.h"
#include "tests/ui/menu/MenuWorld.h"
#include "ui/menu/MapController.h"
#include "ui/menu/UICameraScroll.h"

using MenuTests::MenuWorld;

namespace {
Engine::Vector3 CameraAt() {
  return Engine::Camera::Main()->GetTransform().Position();
}

void Drag(MenuWorld& w, Engine::Vector2 from, float up, int steps = 5) {
  using Engine::Input;
  Input::InjectPointerDown(Input::kMousePointerId, from);
  w.engine.Frames(1);
  for (int i = 1; i <= steps; ++i) {
    Input::InjectPointerMove(Input::kMousePointerId, {from.x, from.y + up * static_cast<float>(i) / steps});
    w.engine.Frames(1);
  }
  Input::InjectPointerUp(Input::kMousePointerId, {from.x, from.y + up});
  w.engine.Frames(1);
}
}  // namespace

// The map's camera moves along z only, between the limits the map computed from its first and
// last points: by the drag (content follows the pointer) and by the wheel (eased); a drag stops
// the opening sweep where it is and puts the hint away.
TEST(UICameraScroll, DragsAndTheWheelMoveTheCameraWithinTheMapsLimits) {
  MenuWorld w;
  w.ReturningPlayer(MenuWorld::Save({true, true, false}, 2));
  w.Open("Menu");
  w.Fetched();
  auto& map = *Plovex::Common::ToolBox::Get<Corvans::Controllers::MapController>();
  // Offset of the first point from the camera: 2; points at z 0 ... 16.
  EXPECT_FLOAT_EQ(map.MinCamaraZPosition, -2);
  EXPECT_FLOAT_EQ(map.MaxCamaraZPosition, 14);
  auto& scroll = w.Get<Corvans::UI::UICameraScroll>("Canvas/ScrollArea");
  EXPECT_FLOAT_EQ(scroll.MinZPosition(), -2);
  EXPECT_FLOAT_EQ(scroll.MaxZPosition(), 14);
  const Engine::Vector3 start = CameraAt();

  // Mid-sweep (towards the third point, z 8 - 2), a drag takes the camera over; the hint on
  // moving the map has done its work.
  w.Seconds(0.3f);
  EXPECT_TRUE(w.Active("Canvas/Hint"));
  Drag(w, {400, 300}, -100);  // 100 pixels down: the camera goes up the map by 5
  EXPECT_FALSE(w.Active("Canvas/Hint"));
  const float afterDrag = CameraAt().z;
  w.Seconds(2);
  EXPECT_FLOAT_EQ(CameraAt().z, afterDrag) << "the sweep was stopped";
  EXPECT_FLOAT_EQ(CameraAt().x, start.x);
  EXPECT_FLOAT_EQ(CameraAt().y, start.y);

  Drag(w, {400, 200}, 400);  // far down the map: held at the first point
  EXPECT_FLOAT_EQ(CameraAt().z, -2);
  Drag(w, {400, 300}, -100);
  EXPECT_NEAR(CameraAt().z, 3, 1e-4f);

  Engine::Input::InjectScroll({400, 300}, {0, 2});  // two notches away: 4 further, eased
  w.engine.Frames(2);
  EXPECT_GT(CameraAt().z, 3);
  EXPECT_LT(CameraAt().z, 7);
  w.Seconds(1);
  EXPECT_NEAR(CameraAt().z, 7, 1e-3f);
  Engine::Input::InjectScroll({400, 300}, {0, 10});
  w.Seconds(1);
  EXPECT_FLOAT_EQ(CameraAt().z, 14) << "held at the last point";
  EXPECT_FLOAT_EQ(CameraAt().x, start.x);
}

// The map at rest and under the wheel's glide: the road animation, the selected point's bob
// and the scroll allocate nothing frame after frame.
TEST(UICameraScroll, TheMapsFramesAllocateNothing) {
  MenuWorld w;
  w.ReturningPlayer(MenuWorld::Save({true, true, true, false}, 3));
  w.Open("Menu");
  w.Fetched();
  w.Seconds(4);  // past the sweep and a round of the road animation, every tween slot grown
  TestSupport::AllocationCounter counter;
  for (int round = 0; round < 3; ++round) {
    Engine::Input::InjectScroll({400, 300}, {0, round % 2 ? 1.0f : -1.0f});
    w.Seconds(2);
  }
  EXPECT_EQ(counter.Count(), 0u);
}
