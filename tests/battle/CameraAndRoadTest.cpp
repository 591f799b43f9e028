#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/camera/CameraFollowZoneController.h"
#include "battle/camera/FixedCameraMoveSmooth.h"
#include "battle/camera/RoadColoring.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsModes.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Screen.h"
#include "tests/battle/BattleWorld.h"

using namespace BattleTests;
using Corvans::Components::RoadColoring;
using Corvans::Controllers::CameraFollowZoneController;
using Engine::Vector3;
using Plovex::Common::ToolBox;

namespace {
// The fixture: a camera looking along z with a view 10 wide and 10 high (size 5, square), a
// squad of two soldiers 4 apart, enemies near and far, a four-segment road authored out of order.
struct CameraScene {
  BattleWorld w;
  FixtureSquad* squad = nullptr;
  CameraFollowZoneController* rig = nullptr;
  Engine::Camera* camera = nullptr;

  CameraScene() {
    w.OpenFixture("CameraAndRoad.json", "CameraAndRoad");
    camera = &w.Get<Engine::Camera>("Main Camera");
    camera->SetAspect(1);
    squad = &w.Get<FixtureSquad>("[SCENE]/ControlGroup");
    rig = &w.Get<CameraFollowZoneController>("CameraRig");  // re-parented beside the squad at its first frame
  }
  Engine::SceneObject& Object(const std::string& path) { return w.Find(path); }
  void Fight(std::initializer_list<const char*> enemies) {
    squad->inside = true;
    squad->nearEnemies.assign(2, {});
    for (const char* e : enemies)
      squad->nearEnemies[0].emplace_back(&Object(std::string("Enemies/") + e));
  }
};

float Alpha(RoadColoring& road, size_t i) {
  return road.renderers[i]->GetMaterial()->GetColor(RoadColoring::kColorProperty).a;
}
}  // namespace

TEST(FightCamera, AFightThatFitsTheViewKeepsTheStartSize) {
  CameraScene s;
  s.Fight({"Near"});  // soldiers at x 0 and 4, the enemy at (2, 4): 4 units each way
  s.w.Frames(2);
  EXPECT_FLOAT_EQ(s.rig->initWidth, 10);
  EXPECT_FLOAT_EQ(s.rig->initHeight, 10);
  EXPECT_FALSE(s.rig->SquadMode());
  EXPECT_EQ(s.rig->CameraZoneObjects.size(), 3u);
  EXPECT_FLOAT_EQ(s.rig->Zoom, 1);
  EXPECT_FLOAT_EQ(s.rig->CameraSizeTarget, 5);
  EXPECT_NEAR(s.rig->TargetPosition.x, 2, 1e-5);
  EXPECT_NEAR(s.rig->TargetPosition.z, 2, 1e-5);
  s.w.Frames(60);
  EXPECT_NEAR(s.camera->OrthographicSize, 5, 1e-4);
}

// A fight 26 units wide needs 2.6 times the view: the size eases up to it frame by frame;
// one wider than the largest size allowed stops at that size.
TEST(FightCamera, TheSizeGrowsToFitAWideFightAndNeverPassesTheMaximum) {
  CameraScene s;
  s.Fight({"Near", "Far"});  // x from 0 to 24, plus 1 of margin each side
  s.w.Frames(2);
  EXPECT_FLOAT_EQ(s.rig->Zoom, 2.6f);
  EXPECT_FLOAT_EQ(s.rig->CameraSizeTarget, 13);
  float last = s.camera->OrthographicSize;
  EXPECT_GT(last, 5);
  EXPECT_LT(last, 13);
  for (int i = 0; i < 60; ++i) {
    s.w.Frames(1);
    EXPECT_GE(s.camera->OrthographicSize, last);
    last = s.camera->OrthographicSize;
  }
  EXPECT_NEAR(last, 13, 0.05);
  const Vector3 before = s.rig->GetTransform().Position();
  s.w.Frames(30);
  EXPECT_LT(Vector3::Distance(s.rig->GetTransform().Position(), {12, 0, 2}),
            Vector3::Distance(before, {12, 0, 2}))
      << "the rig eases towards the middle of the fight";

  s.Fight({"Near", "Far", "Very Far"});
  s.w.Frames(120);
  EXPECT_FLOAT_EQ(s.rig->CameraSizeTargetMax, 16) << "GameSettings' largest size for a wide screen";
  EXPECT_FLOAT_EQ(s.rig->CameraSizeTarget, 16);
  EXPECT_LE(s.camera->OrthographicSize, 16);
  EXPECT_NEAR(s.camera->OrthographicSize, 16, 0.01);

  s.Fight({});  // the fight is over: the camera shrinks back to the start size
  s.w.Frames(120);
  EXPECT_TRUE(s.rig->SquadMode());
  EXPECT_NEAR(s.camera->OrthographicSize, 5, 0.01);
}

TEST(FightCamera, DeadSoldiersStayListedButOnlyTheLivingAndTheEnemiesAreFramed) {
  CameraScene s;
  s.Fight({"Far", "Very Far"});
  s.squad->dead = {true, true};
  s.w.Frames(2);
  EXPECT_EQ(s.rig->CameraZoneObjects.size(), 4u);
  EXPECT_FALSE(s.rig->SquadMode());
  // From the enemies alone: x 24..60, z 0..30, with the margin.
  EXPECT_NEAR(s.rig->TargetPosition.x, 42, 1e-4);
  EXPECT_NEAR(s.rig->TargetPosition.z, 15, 1e-4);
  EXPECT_FLOAT_EQ(s.rig->Zoom, 3.8f);
}

// Outside a base the rig trails the squad object, a fixed share of the way each frame; enemies
// the squad knows of outside a base are not framed.
TEST(FightCamera, OutsideAFightTheRigTrailsTheSquad) {
  CameraScene s;
  s.w.Frames(2);
  Engine::SceneObject& group = s.Object("[SCENE]/ControlGroup");
  EXPECT_EQ(s.rig->Owner().Parent(), group.Parent()) << "the rig stands beside the squad object";
  s.squad->nearEnemies = {{&s.Object("Enemies/Far")}, {}};
  group.GetTransform().SetPosition({0, 0, 8});
  s.w.Frames(1);
  EXPECT_TRUE(s.rig->SquadMode());
  EXPECT_EQ(s.rig->CameraZoneObjects.size(), 2u);
  const float z1 = s.rig->GetTransform().Position().z;
  EXPECT_GT(z1, 0);
  EXPECT_NEAR(z1, 8 * 0.1f, 1e-4) << "the enemies-near fraction, 0.1, of the way";
  s.squad->nearEnemies.clear();
  s.w.Frames(1);
  EXPECT_NEAR(s.rig->GetTransform().Position().z - z1, (8 - z1) * 0.05f, 1e-4) << "the plain fraction, 0.05";
  s.w.Frames(300);
  EXPECT_NEAR(s.rig->GetTransform().Position().z, 8, 0.01);
  EXPECT_NEAR(s.camera->OrthographicSize, 5, 1e-4);

  group.GetTransform().SetPosition({0, 0, 140});  // moved to a respawn point
  s.w.Frames(1);
  EXPECT_NEAR(s.rig->GetTransform().Position().z, 140, 1e-4) << "met there at once";
}

// The base's buildings join the framing 2 s after the start and only while the squad is inside;
// a revive puts the camera back on the squad at the start size.
TEST(FightCamera, TrackedObjectsJoinInsideABaseAndAReviveReturnsToTheSquad) {
  CameraScene s;
  s.rig->AddObjectForTracking(s.Object("Enemies/Building"));
  s.rig->AddObjectForTracking(s.Object("Enemies/Building"));
  EXPECT_EQ(s.rig->ObjectsForTracking.size(), 1u) << "once";
  s.squad->inside = true;
  s.w.Frames(10);
  EXPECT_FALSE(s.rig->NearObjectsFramed());
  EXPECT_TRUE(s.rig->SquadMode()) << "not yet framed";
  s.w.Frames(120);
  EXPECT_TRUE(s.rig->NearObjectsFramed());
  EXPECT_FALSE(s.rig->SquadMode());
  EXPECT_EQ(s.rig->CameraZoneObjects.size(), 3u);
  s.squad->inside = false;
  s.w.Frames(1);
  EXPECT_TRUE(s.rig->SquadMode()) << "outside the base the building is not framed";

  s.squad->inside = true;
  s.Fight({"Far"});
  s.w.Frames(30);
  ToolBox::Signals().Send(Corvans::SignalUIRevive{});
  EXPECT_TRUE(s.rig->SquadMode());
  EXPECT_TRUE(s.rig->CameraZoneObjects.empty());
  EXPECT_FLOAT_EQ(s.rig->CameraSizeTarget, 5);
  EXPECT_EQ(ToolBox::Get<CameraFollowZoneController>(), s.rig) << "registered at its first frame";

  s.rig->RemoveObjectForTracking(s.Object("Enemies/Building"));
  EXPECT_TRUE(s.rig->ObjectsForTracking.empty());
}

// ---- the road --------------------------------------------------------------------------------

// Sorted near to far, each segment rises to full alpha in turn along z: the pulse runs forward.
// Switched off, every segment has its resting colour back exactly.
TEST(RoadPulse, ThePulseRunsForwardAndStopsOnTheRestingColours) {
  CameraScene s;
  auto& road = s.w.Get<RoadColoring>("Road");
  ASSERT_TRUE(road.IsReady());
  std::vector<std::string> order;
  for (const auto& r : road.renderers)
    order.push_back(r->Owner().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Segment A", "Segment B", "Segment C", "Segment D"}));
  const Engine::Color resting = road.Color1[0];
  ASSERT_LT(resting.a, 1) << "the road material rests below full alpha";
  EXPECT_EQ(road.Color2[0].a, 1);
  EXPECT_EQ(road.Color2[0].r, resting.r);

  s.w.Frames(5);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Alpha(road, i), resting.a) << "no pulse before the road is told";
  road.SetGoForward(true);
  // The first frame each segment turns fully lit after having been below it.
  std::vector<int> lit(4, -1);
  std::vector<bool> wasDark(4, false);
  for (int f = 0; f < 120 && std::count(lit.begin(), lit.end(), -1) > 0; ++f) {
    s.w.Frames(1);
    for (size_t i = 0; i < 4; ++i) {
      const float a = Alpha(road, i);
      if (a < 1)
        wasDark[i] = true;
      else if (wasDark[i] && lit[i] < 0)
        lit[i] = f;
    }
  }
  std::vector<size_t> byTime = {0, 1, 2, 3};
  std::sort(byTime.begin(), byTime.end(), [&](size_t a, size_t b) { return lit[a] < lit[b]; });
  for (size_t k = 1; k < 4; ++k)
    EXPECT_EQ(byTime[k], (byTime[k - 1] + 1) % 4) << "each segment lights after the one before it";

  road.SetGoForward(false);
  for (size_t i = 0; i < 4; ++i) {
    const Engine::Color c = road.renderers[i]->GetMaterial()->GetColor(RoadColoring::kColorProperty);
    EXPECT_EQ(c, road.Color1[i]);
  }
  s.w.Frames(10);
  EXPECT_EQ(Alpha(road, 2), resting.a);
  EXPECT_NE(road.renderers[0]->GetMaterial(), road.renderers[1]->GetMaterial())
      << "each segment its own copy";
}

TEST(RoadPulse, ARoadWithASegmentWithoutMaterialNeverPulses) {
  TestSupport::LogCapture logs;
  CameraScene s;
  auto& road = s.w.Get<RoadColoring>("Broken Road");
  EXPECT_FALSE(road.IsReady());
  EXPECT_TRUE(logs.Contains("segment 0 has no material"));
  road.SetGoForward(true);
  s.w.Frames(20);
  EXPECT_EQ(Alpha(s.w.Get<RoadColoring>("Road"), 0), s.w.Get<RoadColoring>("Road").Color1[0].a)
      << "the segment it shares with another road is left alone";
}

namespace {
struct StopRoadListener : Plovex::Common::IReceive<Corvans::SignalStopRoadColoring> {
  int heard = 0;
  StopRoadListener() { ToolBox::Signals().Add(*this); }
  ~StopRoadListener() override { ToolBox::Signals().Remove(*this); }
  void HandleSignal(const Corvans::SignalStopRoadColoring&) override { ++heard; }
};
}  // namespace

TEST(RoadPulse, APlayerSoldierOnTheStopLineAsksToStopThePulse) {
  CameraScene s;
  StopRoadListener listener;
  s.w.Frames(1);
  s.Object("Walkers/Enemy").GetTransform().SetPosition({0, 0.5f, 0});
  s.w.Frames(2);
  EXPECT_EQ(listener.heard, 0) << "an enemy is not the squad";
  s.Object("Walkers/Soldier").GetTransform().SetPosition({1, 0.5f, 0});
  s.w.Frames(2);
  EXPECT_EQ(listener.heard, 1);
}

// ---- the dragged camera -----------------------------------------------------------------------

// A camera looking straight down from y 20 at size 10: 36 pixels of the 720-pixel screen are one
// unit. A drag 10 units right and 5 up sends the camera 10 left and 5 back, past its limits.
TEST(DraggedCamera, LimitsKeepTheDraggedCameraInsideAlongItsAxis) {
  struct Case {
    const char* type;
    Vector3 end;
  };
  for (const Case& c : {Case{"Z", {-4, 20, -2}}, Case{"X", {-2, 20, 0}}}) {
    SCOPED_TRACE(c.type);
    Engine::Screen::SetSize(1280, 720);
    BattleWorld w;
    w.engine.LoadScene(
        R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
        "components": [{"type": "Engine.Camera", "OrthographicSize": 10}, {"type": "Engine.CameraDragMover"},
          {"type": "FixedCameraMoveSmooth", "Type": ")" +
        std::string(c.type) +
        R"(", "MinPosition": -2, "MaxPosition": 2, "MinXPosition": -4, "MaxXPosition": 4}]}]})");
    Engine::Input::InjectPointerDown(0, {640, 360});
    w.Frames(1);
    Engine::Input::InjectPointerMove(0, {1000, 540});
    Engine::Input::InjectPointerUp(0, {1000, 540});
    w.Frames(120);
    const Vector3 p = w.Find("Cam").GetTransform().Position();
    EXPECT_NEAR(p.x, c.end.x, 1e-3);
    EXPECT_NEAR(p.y, c.end.y, 1e-3);
    EXPECT_NEAR(p.z, c.end.z, 1e-3);
  }
}
