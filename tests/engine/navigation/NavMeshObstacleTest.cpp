#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavTestSupport.h"

using namespace NavTests;
using Engine::Vector3;

namespace {
// The wall of Wall(10): x in [-0.5, 0.5], z in [-5, 5].
bool InsideWall(const Vector3& p, float margin) {
  return std::fabs(p.x) < 0.5f + margin && std::fabs(p.z) < 5.0f + margin;
}

// Whether the segment a-b passes through the wall's footprint (sampled finely).
bool CrossesWall(const Vector3& a, const Vector3& b) {
  for (int i = 0; i <= 200; ++i)
    if (InsideWall(Vector3::Lerp(a, b, static_cast<float>(i) / 200.0f), 0.0f)) return true;
  return false;
}

bool PathAvoidsWall(const Engine::NavMeshAgent& agent) {
  for (int i = 1; i < agent.CornerCount(); ++i)
    if (CrossesWall(agent.Corner(i - 1), agent.Corner(i))) return false;
  return true;
}

Engine::Json WallScene() {
  return NavScene({Ground({40, 0, 20}), Wall(10), Walker("Walker", {-10, 0, 0}, {10, 0, 0})});
}
}  // namespace

TEST(NavMeshObstacle, WalkerSteersAroundCarvedWallAndArrives) {
  NavEngine nav;
  nav.Load(WallScene());
  EXPECT_EQ(nav.World().Stats().carvingObstacles, 1) << "obstacles are carved before the first frame";
  Engine::SceneObject& walker = nav.Find("Walker");
  auto& agent = nav.Agent("Walker");
  nav.Frames(2);
  ASSERT_GT(agent.CornerCount(), 2) << "the straight line is blocked";
  EXPECT_TRUE(PathAvoidsWall(agent));
  EXPECT_GT(agent.RemainingDistance(), 20.5f);
  float closest = 1e9f;
  for (int f = 0; f < 600 && agent.RemainingDistance() > agent.StoppingDistance; ++f) {
    nav.Frames(1);
    Vector3 p = walker.GetTransform().Position();
    closest = std::min(closest, std::max(std::fabs(p.x) - 0.5f, std::fabs(p.z) - 5.0f));
  }
  EXPECT_LT(Vector3::Distance(walker.GetTransform().Position(), {10, 0, 0}), 0.2f);
  // Kept about an agent radius (0.4) off the wall, give or take a cell.
  EXPECT_GT(closest, 0.4f - 0.25f);
}

TEST(NavMeshObstacle, SwitchingTheObstacleOffAndOnChangesThePath) {
  NavEngine nav;
  nav.Load(WallScene());
  auto& agent = nav.Agent("Walker");
  auto* wall = nav.Find("Wall").GetComponent<Engine::NavMeshObstacle>();
  auto& walker = nav.Find("Walker").GetComponent<CornerWalker>()->Walk;
  walker = false;  // hold still: only the path changes
  nav.Frames(2);
  ASSERT_GT(agent.CornerCount(), 2);
  long long version = nav.World().Stats().meshVersion;

  wall->SetEnabled(false);
  EXPECT_FALSE(wall->IsCarving());
  nav.Frames(3);
  EXPECT_GT(nav.World().Stats().meshVersion, version);
  ASSERT_EQ(agent.CornerCount(), 2) << "a straight line once the wall is gone";
  EXPECT_NEAR(agent.RemainingDistance(), 20.0f, 0.1f);

  wall->SetEnabled(true);
  nav.Frames(3);
  EXPECT_TRUE(wall->IsCarving());
  EXPECT_GT(agent.CornerCount(), 2);
  EXPECT_TRUE(PathAvoidsWall(agent));

  // Deactivating the object (as a barrier is removed) opens the way too.
  nav.Find("Wall").SetActive(false);
  nav.Frames(3);
  EXPECT_EQ(agent.CornerCount(), 2);
  EXPECT_EQ(nav.World().Stats().obstacles, 0);
}

TEST(NavMeshObstacle, CarvesItsShapeWhereItStands) {
  // A long thin box turned 45 degrees, a cylinder, and a box that moves.
  NavEngine nav;
  Engine::Json diagonal =
      Obj("Diagonal", {0, 1, 0}, Engine::Json::array({{{"type", "NavMeshObstacle"}, {"Size", {1, 2, 8}}}}));
  diagonal["rotation"] = {0, 45, 0};
  Engine::Json pillar =
      Obj("Pillar", {-8, 1, -8},
          Engine::Json::array({{{"type", "NavMeshObstacle"}, {"Shape", "Cylinder"}, {"Radius", 1.5}}}));
  Engine::Json crate =
      Obj("Crate", {8, 1, -8}, Engine::Json::array({{{"type", "NavMeshObstacle"}, {"Size", {2, 2, 2}}}}));
  nav.Load(NavScene({Ground({30, 0, 30}), diagonal, pillar, crate}));
  auto walkable = [&](Vector3 p) {
    Vector3 hit;
    return nav.World().SamplePosition(p, 0.1f, hit);
  };
  // Turned by +45 degrees, the box's long axis runs from -x-z to +x+z.
  EXPECT_FALSE(walkable({2.8f, 0, 2.8f}));
  EXPECT_FALSE(walkable({-2.8f, 0, -2.8f}));
  EXPECT_TRUE(walkable({-2.8f, 0, 2.8f}));
  EXPECT_TRUE(walkable({2.8f, 0, -2.8f}));
  // The pillar: its radius plus an agent radius is carved, a little further is not.
  EXPECT_FALSE(walkable({-8 + 1.6f, 0, -8}));
  EXPECT_TRUE(walkable({-8 + 2.5f, 0, -8}));

  Engine::SceneObject& moved = nav.Find("Crate");
  EXPECT_FALSE(walkable({8, 0, -8}));
  long long version = nav.World().Stats().meshVersion;
  moved.GetTransform().SetPosition({8.05f, 1, -8});  // below the move threshold
  nav.Frames(2);
  EXPECT_EQ(nav.World().Stats().meshVersion, version) << "small moves do not re-carve";
  moved.GetTransform().SetPosition({8, 1, 4});
  nav.Frames(3);
  EXPECT_TRUE(walkable({8, 0, -8}));
  EXPECT_FALSE(walkable({8, 0, 4}));
}
