/*
 * Loads small JSON scenes into a headless engine and checks the navigation mesh that results. Each
 * test builds its objects with the NavTestSupport.h helpers, loads them through NavEngine, then
 * questions the world with calls such as CalculatePath and SamplePosition. The mesh is judged from
 * outside: a bent path shows that something blocks, a failed sample that the spot is not walkable.
 * The table tests give each case a fresh engine, so no mesh carries over.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/engine/navigation/NavTestSupport.h"

using namespace NavTests;
using Engine::Json;
using Engine::Vector3;

namespace {
// Corners of the shortest path across the ground at z = 0, or none.
std::vector<Vector3> PathAcross(NavEngine& nav) {
  std::vector<Vector3> corners;
  nav.World().CalculatePath({-8, 0, 0}, {8, 0, 0}, corners);
  return corners;
}
}  // namespace

// One block stands in the middle of a 20 by 10 ground, right on the line from x -8 to 8. An open
// way gives two corners, the start and the end; a detour adds at least one more.
TEST(NavMeshBake, StaticSolidCollidersBlockAndOthersDoNot) {
  struct Case {
    const char* what;
    Json components;
    bool active;
    bool blocks;
  };
  const Json box = {{"type", "BoxCollider"}, {"Size", {3, 3, 3}}};
  const Json trigger = {{"type", "BoxCollider"}, {"Size", {3, 3, 3}}, {"IsTrigger", true}};
  const Case cases[] = {
      {"solid box", Json::array({box}), true, true},
      {"solid sphere", Json::array({{{"type", "SphereCollider"}, {"Radius", 1.5}}}), true, true},
      {"solid capsule lying along x",
       Json::array({{{"type", "CapsuleCollider"}, {"Radius", 1}, {"Height", 4}, {"Direction", 0}}}), true,
       true},
      {"trigger", Json::array({trigger}), true, false},
      {"mover with a physics body", Json::array({box, {{"type", "PhysicsBody"}}}), true, false},
      {"inactive object", Json::array({box}), false, false},
      {"disabled collider", Json::array({{{"type", "BoxCollider"}, {"Size", {3, 3, 3}}, {"enabled", false}}}),
       true, false},
      // Cover carries its obstacle: the obstacle decides, so switched off it leaves the way open.
      {"with a disabled obstacle", Json::array({box, {{"type", "NavMeshObstacle"}, {"enabled", false}}}),
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavEngine nav;
    // At y 1.5 the box (half of 3) and the sphere (radius 1.5) rest on the ground. The lying
    // capsule has radius 1, so its underside is at y 0.5 and it must block without touching.
    Json block = Obj("Block", {0, 1.5f, 0}, c.components);
    block["active"] = c.active;
    nav.Load(NavScene({Ground({20, 0, 10}), block}));
    std::vector<Vector3> corners = PathAcross(nav);
    // Without this a missing path would pass for an open one, since zero corners are not more than
    // two either.
    ASSERT_GE(corners.size(), 2u);
    EXPECT_EQ(corners.size() > 2, c.blocks);
  }
}

TEST(NavMeshBake, OnlySurfacesAreWalkable) {
  NavEngine nav;
  // A rotated surface, a box collider's top used as a surface, and a gap between them.
  Json turned = Ground({10, 0, 4}, {0, 0, 0});
  // The quarter turn swaps the sides: 10 by 4 becomes x from -2 to 2 and z from -5 to 5. The
  // platform is 2 high around y -1, so its top lies at y 0, over x from 17 to 23.
  turned["rotation"] = {0, 90, 0};
  Json platform = Obj("Platform", {20, -1, 0},
                      Json::array({{{"type", "BoxCollider"}, {"Size", {6, 2, 6}}},
                                   {{"type", "NavMeshSurface"}, {"UseCollider", true}}}));
  nav.Load(NavScene({turned, platform}));
  auto walkable = [&](Vector3 p) {
    Vector3 hit;
    // The short reach of 0.1 keeps the sample from snapping to mesh further off, such as the other
    // surface.
    return nav.World().SamplePosition(p, 0.1f, hit);
  };
  EXPECT_TRUE(walkable({0, 0, 4}));   // along the turned surface's long side, now z
  EXPECT_FALSE(walkable({4, 0, 0}));  // across it
  EXPECT_TRUE(walkable({20, 0, 2}));  // the collider's top at y 0
  EXPECT_FALSE(walkable({10, 0, 0}));
  std::vector<Vector3> corners;
  EXPECT_FALSE(nav.World().CalculatePath({0, 0, 0}, {20, 0, 0}, corners)) << "no way over the gap";
}

TEST(NavMeshBake, AuthoredSettingsAndTheirErrors) {
  struct Case {
    const char* what;
    const char* settings;  // fields of the settings asset
    Vector3 ground;
    const char* error;  // expected in the log, or null when the bake succeeds
  };
  const Case cases[] = {
      {"a wider agent keeps further off walls", R"("AgentRadius": 1.0)", {40, 0, 20}, nullptr},
      {"zero cell size", R"("CellSize": 0)", {40, 0, 20}, "bad settings: CellSize must be greater than 0"},
      {"slope of 90 degrees",
       R"("AgentMaxSlope": 90)",
       {40, 0, 20},
       "AgentMaxSlope must be at least 0 and below 90"},
      {"tiles beyond a byte", R"("TileSize": 250)", {40, 0, 20}, "TileSize must be at least 8 and at most"},
      {"too many tiles", R"("CellSize": 0.05, "TileSize": 8)", {2000, 0, 2000}, "raise CellSize or TileSize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::LogCapture log;
    NavEngine nav;
    // Written before Load, because the ground's surface names this asset by its path.
    nav.Headless().Assets().Write("settings/navigation.json",
                                  std::string(R"({"type": "Engine.NavMeshSettings", )") + c.settings + "}");
    Json ground = Ground(c.ground);
    ground["components"][0]["Settings"] = "settings/navigation.json";
    nav.Load(NavScene({ground, Wall(10), Obj("A", {-10, 0, 0}, Json::array({{{"type", "NavMeshAgent"}}}))}));
    auto& agent = nav.Agent("A");
    if (c.error) {
      EXPECT_TRUE(log.Contains("navigation: scene 'Test' has no navigation mesh: "));
      EXPECT_TRUE(log.Contains(c.error));
      EXPECT_FALSE(nav.World().HasNavMesh());
      EXPECT_FALSE(agent.SetDestination({10, 0, 0}));
      nav.Frames(2);
      continue;
    }
    std::vector<Vector3> corners;
    ASSERT_TRUE(nav.World().CalculatePath({-10, 0, 0}, {10, 0, 0}, corners));
    float furthest = 0;
    for (const Vector3& p : corners)
      furthest = std::max(furthest, std::fabs(p.z));
    // The wall ends at z 5, so a radius of 1 puts the corner near 6. The limit of 5.9 is still
    // above the default's 5.5, so the case fails if the authored radius is ignored.
    EXPECT_GT(furthest, 5.0f + 1.0f - 0.1f) << "the wall's end plus the wider radius (the default keeps 5.5)";
  }
}

TEST(NavMeshBake, SceneWithoutSurfacesHasNoMeshAndUnloadFreesTheMesh) {
  // Declared before the engine, so the counting allocators are in place when the navigation world
  // is built and outlive it.
  DetourAllocations detour;
  NavEngine nav;
  nav.Load(NavScene({Obj("Crate", {0, 0, 0}, Json::array({{{"type", "BoxCollider"}}}))}));
  nav.Frames(2);
  EXPECT_FALSE(nav.World().HasNavMesh());
  EXPECT_EQ(detour.Count(), 0) << "a scene without navigation costs nothing";

  nav.Load(NavScene({Ground({40, 0, 20}), Wall(10), Walker("W", {-10, 0, 0}, {10, 0, 0})}));
  nav.Frames(10);
  EXPECT_TRUE(nav.World().HasNavMesh());
  EXPECT_GT(detour.Outstanding(), 0);
  Engine::SceneManager::UnloadActiveScene();
  // The navigation world is still alive here, so the memory has to be released by the unload and
  // this frame, not by the world's destructor.
  nav.Frames(1);
  Engine::NavigationStats s = nav.World().Stats();
  EXPECT_FALSE(nav.World().HasNavMesh());
  EXPECT_EQ(s.agents, 0);
  EXPECT_EQ(s.obstacles, 0);
  EXPECT_EQ(s.pendingPaths, 0);
  EXPECT_EQ(detour.Outstanding(), 0) << "the mesh, tile cache, queries and corridors went with the scene";
}
