/*
 * Checks picking through the camera and the world's direct queries. The pick tests load kMap, turn
 * an object's position into a screen point with ScreenPointOf and hand that point to PointerDown
 * or Pick; after PointerDown, the Clicker counts tell which objects heard of it. The last test
 * needs no camera: it aims rays and spheres at three colliders whose distances can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace PhysicsTests;

namespace {
// A map seen from above by the orthographic main camera, as the level map is.
const char* kMap = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
   "components": [{"type": "Camera", "OrthographicSize": 10}]},
  {"name": "Open", "position": [-4, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "PhysicsTests.Clicker"}]},
  {"name": "Locked", "position": [4, 0, 0], "components": [{"type": "BoxCollider", "enabled": false},
                                                           {"type": "PhysicsTests.Clicker"}]},
  {"name": "Ignoring", "position": [0, 0, 4], "components": [{"type": "BoxCollider"},
                                                             {"type": "PhysicsTests.Clicker", "enabled": false}]},
  {"name": "Low", "position": [0, 0, -4], "components": [{"type": "BoxCollider"}, {"type": "PhysicsTests.Clicker"}]},
  {"name": "High", "position": [0, 3, -4], "components": [{"type": "BoxCollider"}, {"type": "PhysicsTests.Clicker"}]}
]})";

Engine::Vector2 ScreenPointOf(PhysicsScene& s, const char* name) {
  Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(s.Find(name)->GetTransform().Position());
  EXPECT_GT(p.z, 0.0f) << name << " is in front of the camera";
  return {p.x, p.y};
}

int Clicks(PhysicsScene& s, const char* name) {
  // Looks in the scene first, since s.Find records a test failure for a missing object. The -1
  // matches neither 0 nor 1, so a wrong name still fails the caller's check.
  return s.engine.Rt().ActiveScene().Find(name) ? s.Find(name)->GetComponent<Clicker>()->clicks : -1;
}
}  // namespace

TEST(Pick, PointerDownReachesTheNearestEnabledColliderUnderThePoint) {
  PhysicsScene s(kMap);
  s.Frames(1);
  // Low and High share x and z, and so a screen point; High, at y 3, is nearer to the camera at y
  // 20 and hides Low. Locked has its collider disabled and cannot be picked, while Ignoring has
  // only its Clicker disabled and still is.
  struct Case {
    const char* tap;
    const char* picked;  // null: nothing
  } cases[] = {{"Open", "Open"}, {"Locked", nullptr}, {"Ignoring", "Ignoring"}, {"Low", "High"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    Engine::Collider* picked = s.world.PointerDown(ScreenPointOf(s, c.tap));
    if (c.picked == nullptr) {
      EXPECT_EQ(picked, nullptr);
    } else {
      ASSERT_NE(picked, nullptr);
      EXPECT_EQ(picked->Owner().Name(), c.picked);
    }
  }
  EXPECT_EQ(Clicks(s, "Open"), 1);
  EXPECT_EQ(Clicks(s, "Locked"), 0);
  EXPECT_EQ(Clicks(s, "Ignoring"), 0) << "a disabled component is not told";
  EXPECT_EQ(Clicks(s, "High"), 1);
  EXPECT_EQ(Clicks(s, "Low"), 0);

  Engine::RaycastHit hit;
  ASSERT_EQ(s.world.Pick(ScreenPointOf(s, "Open"), &hit), s.Find("Open")->GetComponent<Engine::Collider>());
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f) << "the top face of the box";
  EXPECT_EQ(s.world.Pick({2, 2}), nullptr) << "a corner of the screen shows nothing";

  // Worked out while the camera is still active, because ScreenPointOf goes through the main
  // camera.
  Engine::Vector2 open = ScreenPointOf(s, "Open");
  s.Find("Camera")->SetActive(false);
  EXPECT_EQ(s.world.Pick(open), nullptr) << "no main camera, no pick";
}

TEST(Pick, PickSeesCollidersMovedSinceTheLastStep) {
  PhysicsScene s(kMap);
  s.Frames(1);
  Engine::Vector2 where = ScreenPointOf(s, "Open");
  // No frame runs between this move and the picks, so they must use the current transform: the old
  // point is now empty and the new one finds the box.
  s.Find("Open")->GetTransform().SetPosition({-4, 0, 6});
  EXPECT_EQ(s.world.Pick(where), nullptr);
  EXPECT_EQ(s.world.Pick(ScreenPointOf(s, "Open"))->Owner().Name(), "Open");
}

TEST(Queries, RaycastAndOverlapFilterTriggersOnRequest) {
  PhysicsScene s(R"({"objects": [
    {"name": "Fog", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [4, 4, 1]}]},
    {"name": "Wall", "position": [0, 0, 10], "components": [{"type": "BoxCollider", "Size": [4, 4, 1]}]},
    {"name": "Ball", "position": [30, 0, 0], "components": [{"type": "SphereCollider", "Radius": 1}]}
  ]})");
  Engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
  Engine::RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast(ray, hit));
  EXPECT_EQ(hit.collider->Owner().Name(), "Fog");
  // Fog is 1 deep around z 5, so its near face is at 4.5, and the reach of 4 tried below stops
  // short of it.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  ASSERT_TRUE(s.world.Raycast(ray, hit, 100, Engine::QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->Owner().Name(), "Wall");
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_FALSE(s.world.Raycast(ray, hit, 4)) << "out of reach";
  ASSERT_TRUE(s.world.Raycast({{0, 0, 0}, {1, 0, 0}}, hit)) << "far along the ray, past empty cells";
  EXPECT_EQ(hit.collider->Owner().Name(), "Ball");

  std::vector<Engine::Collider*> found;
  // Fog ends at z 5.5 and Wall begins at 9.5, both 2 away from the centre, so a radius of 2.1 just
  // reaches each.
  s.world.OverlapSphere({0, 0, 7.5f}, 2.1f, found);
  std::vector<std::string> names;
  for (Engine::Collider* c : found)
    names.push_back(c->Owner().Name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Fog", "Wall"}));
  found.clear();
  s.world.OverlapSphere({0, 0, 7.5f}, 2.1f, found, Engine::QueryTriggers::Ignore);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->Owner().Name(), "Wall");

  int visited = 0;
  s.world.ForEachCollider([&](const Engine::Collider& c, const Engine::Bounds& b) {
    ++visited;
    if (c.Owner().Name() == "Ball") {
      EXPECT_EQ(b.Max().x, 31.0f);
    }
  });
  // The trigger is visited too, hence three. The count also catches a callback that never runs,
  // which would skip the bounds check unnoticed.
  EXPECT_EQ(visited, 3);
}
