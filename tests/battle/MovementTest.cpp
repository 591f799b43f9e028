#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/CorvansScriptFollow.h"
#include "battle/movement/CustomJoystick.h"
#include "battle/movement/FollowController.h"
#include "battle/movement/FollowPathController.h"
#include "battle/movement/NavigationFollowController.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsLevel.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "state/controllers/SessionData.h"
#include "tests/battle/BattleWorld.h"

using namespace BattleTests;
using Corvans::Movement::AbsoluteMovementController;
using Corvans::Movement::CustomJoystick;
using Corvans::Movement::MoveState;
using Engine::Vector3;

namespace {
// A walker: movement, a virtual joystick and the follower under test, on flat ground.
std::string Walker(const std::string& name, Vector3 at, const std::string& movement, const std::string& extra,
                   float sensitivity = 1) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
         std::to_string(at.z) + R"(], "components": [
      {"type": "AbsoluteMovementController", "Joystick": ")" + name + R"(", )" + movement + R"(},
      {"type": "CustomJoystick", "Sensitivity": )" + std::to_string(sensitivity) + "}" + extra + "]}";
}

struct States {
  std::vector<MoveState> told;
  void Listen(AbsoluteMovementController& m) {
    m.OnMoveStateChanged.Subscribe([this](MoveState s) { told.push_back(s); });
  }
};

struct MoveWorld {
  BattleWorld w;
  void Load(const std::string& objects) { w.engine.LoadScene(R"({"objects": [)" + objects + "]}"); }
  Vector3 At(const std::string& name) { return w.Find(name).GetTransform().Position(); }
};
}  // namespace

// A soldier whose slot is 0.5 away while his sensitivity is 1 stays where he is; a slot 3
// away is run to (faster the farther), stopping within the sensitivity, and tells of arrival once.
TEST(Movement, AFollowerStopsWithinItsSensitivityOfTheTarget) {
  MoveWorld m;
  m.Load(Walker("Soldier", {0, 0, 0}, R"("MaxSpeed": 4, "RotationSpeed": 10, "FollowingSoldier": true)",
                R"(, {"type": "FollowController"})") +
         R"(, {"name": "Slot", "position": [0.5, 0, 0]})");
  auto& follower = m.w.Get<Corvans::Movement::FollowController>("Soldier");
  int arrived = 0;
  follower.ManOnPoint = [&] { ++arrived; };
  follower.SetFollowObject(&m.w.Find("Slot"));
  EXPECT_FALSE(follower.KnowFollowObject) << "takes effect on the next frame";
  m.w.Frames(30);
  EXPECT_EQ(m.At("Soldier"), Vector3(0, 0, 0));
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(follower.ManOnPoint) << "cleared once it fired";

  m.w.Find("Slot").GetTransform().SetPosition({0, 0, 3});
  follower.ManOnPoint = [&] { ++arrived; };
  m.w.Frames(120);
  EXPECT_NEAR(m.At("Soldier").z, 2, 0.15f) << "stops one sensitivity short";
  EXPECT_NEAR(m.At("Soldier").x, 0, 0.2f);
  EXPECT_EQ(arrived, 2);
  EXPECT_EQ(m.w.Get<AbsoluteMovementController>("Soldier").MoveState(), MoveState::STOP);
}

// A stop shorter than the smoothing time tells nothing; a longer one tells STOP once, a quarter
// of a second after it began. Facing away, the walker turns on the spot before it runs.
TEST(Movement, StopsAreToldOnlyAfterTheSmoothingTime) {
  MoveWorld m;
  m.Load(Walker("W", {0, 2, 0}, R"("MaxSpeed": 6, "RotationSpeed": 1, "DefaultY": 0.5)", ""));
  auto& move = m.w.Get<AbsoluteMovementController>("W");
  auto& stick = m.w.Get<CustomJoystick>("W");
  States s;
  s.Listen(move);
  m.w.Find("W").GetTransform().SetEulerAngles({0, 180, 0});
  m.w.Frames(1);
  stick.SetVertical(1);
  m.w.Frames(1);
  EXPECT_EQ(s.told, std::vector<MoveState>{MoveState::MOVE});
  EXPECT_LT(m.At("W").z, 0.01f) << "turning round on the spot";
  EXPECT_EQ(m.At("W").y, 0.5f) << "always at its height";
  stick.SetVertical(0);
  m.w.Frames(6);  // 0.1 s
  stick.SetVertical(1);
  m.w.Frames(30);
  EXPECT_EQ(s.told, (std::vector<MoveState>{MoveState::MOVE, MoveState::MOVE})) << "no stop was told";
  stick.SetVertical(0);
  m.w.Frames(14);
  EXPECT_EQ(s.told.size(), 2u);
  m.w.Frames(30);
  EXPECT_EQ(s.told, (std::vector<MoveState>{MoveState::MOVE, MoveState::MOVE, MoveState::STOP}));
}

// With acceleration the speed ramps up by Drag per second and, released, brakes at twice that,
// coasting on; STOP comes once the speed is 0 (and the smoothing time), and only once.
TEST(Movement, WithAccelerationAReleasedStickBrakesTwiceAsFast) {
  MoveWorld m;
  m.Load(Walker("W", {0, 0, 0}, R"("MaxSpeed": 4, "Acceleration": true, "Drag": 2, "RotationSpeed": 100)", ""));
  auto& move = m.w.Get<AbsoluteMovementController>("W");
  auto& stick = m.w.Get<CustomJoystick>("W");
  States s;
  s.Listen(move);
  stick.SetVertical(1);
  m.w.Frames(60);
  EXPECT_NEAR(move.Speed(), 2, 0.05f);
  stick.SetVertical(0);
  m.w.Frames(15);
  EXPECT_NEAR(move.Speed(), 1, 0.05f) << "4 per second down";
  const float coasting = m.At("W").z;
  m.w.Frames(1);
  EXPECT_GT(m.At("W").z, coasting) << "coasts while braking";
  m.w.Frames(15);
  EXPECT_EQ(move.Speed(), 0);
  EXPECT_EQ(move.MoveState(), MoveState::STOP);
  m.w.Frames(60);
  EXPECT_EQ(s.told, (std::vector<MoveState>{MoveState::MOVE, MoveState::STOP}));
}

TEST(Movement, APathFollowerWalksWaitsLoopsAndTellsTheEndOnce) {
  MoveWorld m;
  const std::string path = R"(, {"type": "FollowPathController"})";
  m.Load(Walker("Once", {0, 0, 0}, R"("MaxSpeed": 5, "RotationSpeed": 100)", path, 0.2f) + ", " +
         Walker("Looping", {20, 0, 0}, R"("MaxSpeed": 5, "RotationSpeed": 100)", path, 0.2f) + ", " +
         Walker("Waiting", {40, 0, 0}, R"("MaxSpeed": 5, "RotationSpeed": 100)", path, 0.2f));
  using Corvans::Movement::FollowPathController;
  auto& once = m.w.Get<FollowPathController>("Once");
  int ended = 0;
  once.ObjectOnPosition = [&] { ++ended; };
  once.SetPath({{0, 0, 2}, {2, 0, 2}}, 0.5f);
  auto& looping = m.w.Get<FollowPathController>("Looping");
  looping.Loop = true;
  looping.SetPath({{20, 0, 2}, {22, 0, 2}}, 0);
  auto& waiting = m.w.Get<FollowPathController>("Waiting");
  waiting.WaitOnPoints = true;
  waiting.PointDelays = {2, 0};
  waiting.SetPath({{40, 0, 2}, {42, 0, 2}}, 0);

  m.w.Frames(29);
  EXPECT_EQ(m.At("Once"), Vector3(0, 0, 0)) << "the start delay";
  m.w.Frames(61);  // 1.5 s: the first walks its 4 units, the waiting one stands at its first point
  EXPECT_NEAR(m.At("Once").x, 2, 0.25f);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(m.w.Get<CustomJoystick>("Once").Direction(), Engine::Vector2(0, 0));
  EXPECT_NEAR(m.At("Waiting").x, 40, 0.25f);
  EXPECT_NEAR(m.At("Waiting").z, 2, 0.25f);
  m.w.Frames(90);
  EXPECT_EQ(ended, 1) << "told once";
  EXPECT_NEAR(m.At("Waiting").x, 42, 0.25f) << "went on after its wait";
  EXPECT_NEAR(m.At("Looping").x, 20, 1.8f) << "back towards the first point";
  EXPECT_LE(looping.CurrentPoint(), 1);

  once.ForgetPath();
  once.SetPath(std::vector<Vector3>{{0, 0, -3}}, 0);
  m.w.Frames(90);
  EXPECT_NEAR(m.At("Once").z, -3, 0.25f);
}

// The navigation follower steers along the agent's corners around a wall standing between the
// walker and its target, and tells of arriving within 1 unit once.
TEST(Movement, ANavigationFollowerWalksAroundAnObstacleToItsTarget) {
  MoveWorld m;
  m.Load(R"({"name": "Ground", "components": [{"type": "NavMeshSurface", "Size": [40, 0, 40]}]},
            {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "Size": [14, 2, 1]}]},
            {"name": "Target", "position": [0, 0, 8]}, )" +
         Walker("W", {0, 0, -8}, R"("MaxSpeed": 5, "RotationSpeed": 10)",
                R"(, {"type": "NavMeshAgent", "StoppingDistance": 0.3},
                   {"type": "NavigationFollowController", "Agent": "W"},
                   {"type": "PhysicsBody"}, {"type": "CapsuleCollider", "Radius": 0.4, "Height": 1.8, "Center": [0, 0.9, 0]})",
                0.5f));
  auto& follower = m.w.Get<Corvans::Movement::NavigationFollowController>("W");
  int arrived = 0;
  follower.ManOnPoint = [&] { ++arrived; };
  follower.SetFollowObject(&m.w.Find("Target"));
  float widest = 0;
  for (int i = 0; i < 600 && arrived == 0; ++i) {
    m.w.Frames(1);
    widest = std::max(widest, std::abs(m.At("W").x));
  }
  EXPECT_EQ(arrived, 1);
  EXPECT_LT(Vector3::Distance(m.At("W"), {0, 0, 8}), 1.0f);
  EXPECT_GT(widest, 7.0f) << "round the end of the wall";
}

// The camera keeps its offset on the axes it follows, from 1 s after the level was loaded, and
// never goes below the level's bottom border; ForceMove jumps at once.
TEST(Movement, TheCameraFollowsFromOneSecondOnAndStopsAtTheBottomBorder) {
  MoveWorld m;
  m.Load(R"({"name": "Squad", "position": [0, 0, 0]},
            {"name": "Camera", "position": [0, 30, -24], "components": [
              {"type": "CorvansScriptFollow", "GO": "Squad", "Direction": [1, 0, 1], "SmoothSpeed": 1, "zOffset": 1}]},
            {"name": "Level", "children": [{"name": "Props", "children": [
              {"name": "BottomCollider", "position": [0, 0, -29], "components": [{"type": "BoxCollider", "Size": [10, 1, 2], "IsTrigger": true}]}]}]})");
  Engine::Transform& camera = m.w.Find("Camera").GetTransform();
  Engine::Transform& squad = m.w.Find("Squad").GetTransform();
  squad.SetPosition({5, 0, 10});
  m.w.Frames(5);
  EXPECT_EQ(camera.Position(), Vector3(0, 30, -24)) << "no level loaded yet";
  Plovex::Common::ToolBox::Signals().Send(Corvans::SignalLevelLoaded{&m.w.Find("Level")});
  EXPECT_EQ(m.w.Get<Corvans::Movement::CorvansScriptFollow>("Camera").BorderBottom(), -30);
  m.w.Frames(59);
  EXPECT_EQ(camera.Position().x, 0) << "within the first second";
  m.w.Frames(2);
  EXPECT_EQ(camera.Position(), Vector3(5, 30, -14));
  squad.SetPosition({5, 0, -10});
  m.w.Frames(1);
  EXPECT_EQ(camera.Position().z, -29) << "zOffset above the border";
  m.w.Get<Corvans::Movement::CorvansScriptFollow>("Camera").ForceMove({-3, 7, 40});
  EXPECT_EQ(camera.Position(), Vector3(-3, 30, 16));
}

// The commander in the mission scene walks with WASD and with a drag of the on-screen
// joystick; the first press starts the level's movement once.
TEST(Movement, TheCommanderWalksWithTheKeysAndTheDragJoystick) {
  BattleWorld w;
  w.Save(R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})");
  w.Open("Campaign_01");
  w.Frames(3);
  TestSupport::LogCapture logs;
  // The commander walks; the squad object follows him.
  Engine::Transform& squad =
      w.Get<Corvans::Controllers::ControlGroup>("[SCENE]/ControlGroup").Commander()->GetTransform();
  const Vector3 start = squad.Position();
  Engine::Input::InjectKeyDown(Engine::KeyCode::W);
  w.Frames(60);
  Engine::Input::InjectKeyUp(Engine::KeyCode::W);
  w.Frames(1);
  EXPECT_NEAR(squad.Position().z - start.z, 6, 0.3f) << "a second at the normal speed";
  EXPECT_NEAR(squad.Position().x, start.x, 1e-3f);

  // The drag goes to the joystick, not to the level's intro over it.
  w.Find("LevelInterface").SetActive(false);
  const Vector3 before = squad.Position();
  Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, {640, 300});
  w.Frames(1);
  Engine::Input::InjectPointerMove(Engine::Input::kMousePointerId, {740, 300});
  w.Frames(30);
  Engine::Input::InjectPointerUp(Engine::Input::kMousePointerId, {740, 300});
  w.Frames(1);
  EXPECT_GT(squad.Position().x - before.x, 2.5f) << "dragged to the right";
  EXPECT_NEAR(squad.Position().z, before.z, 0.3f);
  EXPECT_EQ(logs.Count("SEND SIGNAL SignalStartMoving"), 1u);
  EXPECT_TRUE(Plovex::Common::ToolBox::Get<Corvans::Controllers::SessionData>()->MovingStarted);
}
