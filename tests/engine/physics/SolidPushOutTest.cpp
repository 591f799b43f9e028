#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/ShapeQueries.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace PhysicsTests;

namespace {
// A walker (capsule standing on y = 0, radius 0.5) heading +x at 3 units per second towards a
// wall 1 unit thick whose near face is at x = -0.5.
std::string WalkerScene(const std::string& walkerExtra, const std::string& wallFields,
                        const std::string& wallRotation = "[0, 0, 0]") {
  return R"({"objects": [
    {"name": "Wall", "rotation": )" +
         wallRotation + R"(, "components": [{"type": "BoxCollider", "Size": [1, 3, 10])" + wallFields +
         R"(}]},
    {"name": "Walker", "position": [-5, 0, 0], "components": [
      {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.5, "Height": 2},
      {"type": "PhysicsTests.Mover", "Velocity": [3, 0, 0]})" +
         walkerExtra + "]}]}";
}

const std::string kBody = R"(, {"type": "PhysicsBody"}, {"type": "AfterPhysics"})";

// Deeper than rounding: a pushed-out walker rests exactly against the wall.
bool Overlapping(Engine::SceneObject* a, Engine::SceneObject* b) {
  Engine::Vector3 push;
  return Engine::SeparatingPush(a->GetComponent<Engine::Collider>()->WorldShape(),
                                b->GetComponent<Engine::Collider>()->WorldShape(), push) &&
         push.Magnitude() > 1e-3f;
}

// Looks at its object right after the physics phase, before the game moves it again (a walker
// may end a frame inside a wall by one frame's movement; the next step pushes it out).
class AfterPhysics : public Engine::Component {
 public:
  Engine::SceneObject* wall = nullptr;
  int overlaps = 0;
  Engine::Vector3 position;
  static void Describe(Engine::TypeBuilder<AfterPhysics>& t) { t.ExecutionOrder(-1000); }
  void Update() override {
    position = GetTransform().Position();
    if (wall && Overlapping(&Owner(), wall)) ++overlaps;
  }
};

float XAfterPhysics(PhysicsScene& s, const char* name) {
  auto* watch = s.Find(name)->GetComponent<AfterPhysics>();
  return watch ? watch->position.x : s.Find(name)->GetTransform().Position().x;
}
}  // namespace

TEST(SolidPushOut, StaticSolidsStopWalkersThatHaveABody) {
  Engine::TypeOf<AfterPhysics>();
  struct Case {
    const char* name;
    std::string scene;
    float minX, maxX;  // where the walker ends after four seconds
  } cases[] = {
      {"walker with a body", WalkerScene(kBody, ""), -1.001f, -0.999f},
      {"walker without a body passes", WalkerScene("", ""), 6.8f, 7.1f},
      {"a trigger does not block", WalkerScene(kBody, R"(, "IsTrigger": true)"), 6.8f, 7.1f},
      {"a disabled wall does not block", WalkerScene(kBody, R"(, "enabled": false)"), 6.8f, 7.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s(c.scene);
    s.Frames(240);
    float x = XAfterPhysics(s, "Walker");
    EXPECT_GE(x, c.minX);
    EXPECT_LE(x, c.maxX);
  }
}

TEST(SolidPushOut, WalkerSlidesAlongATurnedWallAndStopsInACorner) {
  Engine::TypeOf<AfterPhysics>();
  {
    PhysicsScene turned(WalkerScene(kBody, "", "[0, 30, 0]"));
    auto* watch = turned.Find("Walker")->GetComponent<AfterPhysics>();
    watch->wall = turned.Find("Wall");
    turned.Frames(150);  // before it reaches the wall's end
    EXPECT_EQ(watch->overlaps, 0);
    Engine::Vector3 end = watch->position;
    EXPECT_LT(end.x, 0.0f);
    EXPECT_GT(std::fabs(end.z), 1.0f) << "pushed along the wall's normal, it slides sideways";
  }
  {
    PhysicsScene corner(R"({"objects": [
    {"name": "WallX", "position": [1, 0, 0], "components": [{"type": "BoxCollider", "Size": [1, 3, 10]}]},
    {"name": "WallZ", "position": [0, 0, 1], "components": [{"type": "BoxCollider", "Size": [10, 3, 1]}]},
    {"name": "Walker", "position": [-3, 0, -3], "components": [
      {"type": "SphereCollider", "Center": [0, 0.5, 0], "Radius": 0.5}, {"type": "PhysicsBody"},
      {"type": "AfterPhysics"}, {"type": "PhysicsTests.Mover", "Velocity": [3, 0, 3]}]}]})");
    corner.Frames(180);
    Engine::Vector3 p = corner.Find("Walker")->GetComponent<AfterPhysics>()->position;
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  }
}

TEST(SolidPushOut, BodiesOnParentsFloorsAndWallsThatAppear) {
  Engine::TypeOf<AfterPhysics>();
  {
    // The body is on the parent; the collider on a child moves the parent out.
    PhysicsScene parent(R"({"objects": [
    {"name": "Wall", "components": [{"type": "BoxCollider", "Size": [1, 3, 10]}]},
    {"name": "Squad", "position": [-5, 0, 0], "components": [{"type": "PhysicsBody"}, {"type": "AfterPhysics"},
      {"type": "PhysicsTests.Mover", "Velocity": [3, 0, 0]}], "children": [
      {"name": "Feet", "position": [0, 0.5, 0], "components": [{"type": "SphereCollider", "Radius": 0.5}]}]}]})");
    parent.Frames(240);
    EXPECT_NEAR(XAfterPhysics(parent, "Squad"), -1.0f, 1e-3f);
  }
  {
    // Standing slightly into a floor lifts the walker; it does not throw it off the floor's edge.
    PhysicsScene floor(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [100, 1, 100]}]},
    {"name": "Walker", "position": [3, -0.02, 2], "components": [
      {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.5, "Height": 2}, {"type": "PhysicsBody"}]}]})");
    floor.Frames(2);
    Engine::Vector3 p = floor.Find("Walker")->GetTransform().Position();
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 2.0f, 1e-5f);
  }
  {
    // A barrier switched on where a walker stands pushes it out though the walker is still.
    PhysicsScene barrier(R"({"objects": [
    {"name": "Barrier", "active": false, "components": [{"type": "BoxCollider", "Size": [1, 3, 10]}]},
    {"name": "Walker", "position": [-0.6, 0, 0], "components": [
      {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.5, "Height": 2}, {"type": "PhysicsBody"}]}]})");
    barrier.Frames(2);
    barrier.engine.Rt().ActiveScene().Root(0)->SetActive(true);
    barrier.Frames(1);
    EXPECT_NEAR(barrier.Find("Walker")->GetTransform().Position().x, -1.0f, 1e-3f);
  }
}

TEST(SolidPushOut, BodiesThatAreNotKinematicDriftAndLoseTheVelocityIntoWalls) {
  PhysicsScene s(R"({"objects": [
    {"name": "Wall", "components": [{"type": "BoxCollider", "Size": [1, 3, 10]}]},
    {"name": "Crate", "position": [-5, 1, 0], "components": [{"type": "BoxCollider"},
      {"type": "PhysicsBody", "IsKinematic": false, "Velocity": [3, 0, 1], "AngularVelocity": [0, 3.14159265, 0]}]},
    {"name": "Held", "position": [-5, 1, 5], "components": [{"type": "BoxCollider"},
      {"type": "PhysicsBody", "Velocity": [3, 0, 0]}]}]})");
  s.Frames(120);
  Engine::SceneObject* crate = s.Find("Crate");
  auto* body = crate->GetComponent<Engine::PhysicsBody>();
  EXPECT_FALSE(Overlapping(crate, s.Find("Wall")));
  EXPECT_LT(crate->GetTransform().Position().x, -0.9f);
  EXPECT_NEAR(body->Velocity.x, 0.0f, 1e-4f) << "the part into the wall is gone";
  EXPECT_NEAR(body->Velocity.z, 1.0f, 1e-4f) << "the part along it stays";
  EXPECT_NEAR(crate->GetTransform().Position().z, 2.0f, 0.05f);
  EXPECT_EQ(s.Find("Held")->GetTransform().Position().x, -5.0f) << "kinematic bodies keep still";
}
