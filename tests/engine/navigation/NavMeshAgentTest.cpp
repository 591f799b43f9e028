#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/navigation/NavTestSupport.h"

using namespace NavTests;
using Engine::NavMeshPathStatus;
using Engine::Vector3;

namespace {
float Distance2D(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// An agent without a walker: only the test moves its object.
Engine::Json StillAgent(const std::string& name, Vector3 pos) {
  return Obj(name, pos, Engine::Json::array({{{"type", "NavMeshAgent"}}}));
}
}  // namespace

TEST(NavMeshAgent, IsAPathOracleThatNeverMovesItsObject) {
  NavEngine nav;
  nav.Load(NavScene({Ground({40, 0, 20}), Wall(10), StillAgent("A", {-10, 0, 2})}));
  auto& agent = nav.Agent("A");
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.CornerCount(), 0);
  ASSERT_TRUE(agent.SetDestination({10, 0, 2}));
  EXPECT_TRUE(agent.PathPending());
  nav.Frames(5);
  EXPECT_FALSE(agent.PathPending());
  EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
  ASSERT_GT(agent.CornerCount(), 2);
  EXPECT_LT(Distance2D(agent.Corner(0), {-10, 0, 2}), 0.01f) << "corner 0 is the agent";
  EXPECT_LT(Distance2D(agent.Corner(agent.CornerCount() - 1), {10, 0, 2}), 0.01f)
      << "the last corner is the end";
  float along = 0;
  for (int i = 1; i < agent.CornerCount(); ++i)
    along += Vector3::Distance(agent.Corner(i - 1), agent.Corner(i));
  EXPECT_NEAR(agent.RemainingDistance(), along, 1e-3f);
  EXPECT_EQ(nav.Find("A").GetTransform().Position(), (Vector3{-10, 0, 2}));

  // Moving the object moves the agent's start, frame by frame.
  nav.Find("A").GetTransform().SetPosition({-8, 0, 2});
  nav.Frames(1);
  EXPECT_LT(Distance2D(agent.Corner(0), {-8, 0, 2}), 0.01f);
  EXPECT_NEAR(agent.RemainingDistance(), along - 2.0f, 0.3f);
}

TEST(NavMeshAgent, FollowsATeleportOfItsObject) {
  NavEngine nav;
  nav.Load(NavScene({Ground({40, 0, 20}), Wall(10), Walker("Walker", {-10, 0, 0}, {10, 0, 0})}));
  auto& agent = nav.Agent("Walker");
  Engine::SceneObject& walker = nav.Find("Walker");
  nav.Frames(30);
  ASSERT_GT(agent.CornerCount(), 2);

  // Across the wall in one step: the agent is warped there and searches again.
  walker.GetTransform().SetPosition({4, 0, 3});
  nav.Frames(1);
  EXPECT_LT(Distance2D(agent.NextPosition(), {4, 0, 3}), 0.01f);
  nav.Frames(2);
  ASSERT_EQ(agent.CornerCount(), 2) << "nothing between the new place and the target";
  EXPECT_LT(Distance2D(agent.Corner(0), walker.GetTransform().Position()), 0.1f) << "one walker step behind";

  // Off the mesh: no place, no path; back on it, the walk resumes.
  walker.GetTransform().SetPosition({60, 0, 0});
  nav.Frames(1);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_EQ(agent.CornerCount(), 0);
  EXPECT_FALSE(agent.Warp());
  walker.GetTransform().SetPosition({-10, 0, -8});
  EXPECT_TRUE(agent.Warp()) << "an explicit warp counts at once";
  EXPECT_LT(Distance2D(agent.NextPosition(), {-10, 0, -8}), 0.01f);
  for (int f = 0; f < 600 && Distance2D(walker.GetTransform().Position(), {10, 0, 0}) > 0.2f; ++f)
    nav.Frames(1);
  EXPECT_LT(Distance2D(walker.GetTransform().Position(), {10, 0, 0}), 0.2f);
}

TEST(NavMeshAgent, DestinationsOffTheMesh) {
  // A second patch of ground with no way to it, and a carved crate.
  Engine::Json island = Ground({6, 0, 6}, {30, 0, 0});
  island["name"] = "Island";
  Engine::Json crate =
      Obj("Crate", {5, 1, 5}, Engine::Json::array({{{"type", "NavMeshObstacle"}, {"Size", {2, 2, 2}}}}));
  struct Case {
    const char* what;
    Vector3 target;
    bool accepted;
    NavMeshPathStatus status;
    Vector3 end;  // where the path ends, give or take
    float tolerance;
  };
  const Case cases[] = {
      {"far outside every surface", {0, 0, 50}, false, NavMeshPathStatus::Invalid, {}, 0},
      {"far below the ground", {0, -30, 0}, false, NavMeshPathStatus::Invalid, {}, 0},
      // The mesh keeps an agent radius (0.4, rounded to cells) off edges and carves.
      {"just past the ground's edge", {0, 0, 10.5f}, true, NavMeshPathStatus::Complete, {0, 0, 9.5f}, 0.4f},
      {"inside the carved crate", {5, 0, 5}, true, NavMeshPathStatus::Complete, {3.5f, 0, 5}, 0.4f},
      // The partial path ends on the reachable ground's edge facing the island.
      {"on an unconnected island", {30, 0, 0}, true, NavMeshPathStatus::Partial, {19.5f, 0, 0}, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavEngine nav;
    nav.Load(NavScene({Ground({40, 0, 20}), island, crate, StillAgent("A", {0, 0, 0})}));
    auto& agent = nav.Agent("A");
    ASSERT_TRUE(agent.SetDestination({-5, 0, -5}));
    nav.Frames(2);
    ASSERT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.SetDestination(c.target), c.accepted);
    nav.Frames(3);
    EXPECT_EQ(agent.PathStatus(), c.status);
    if (!c.accepted) {
      EXPECT_FALSE(agent.HasPath()) << "a refused destination drops the old path";
      EXPECT_EQ(agent.CornerCount(), 0);
      continue;
    }
    ASSERT_GE(agent.CornerCount(), 2);
    EXPECT_LT(Distance2D(agent.Corner(agent.CornerCount() - 1), c.end), c.tolerance);
  }
}

TEST(NavMeshAgent, EnableAndDisable) {
  NavEngine nav;
  nav.Load(
      NavScene({Ground({40, 0, 20}), Wall(10), StillAgent("A", {-10, 0, 0}), StillAgent("B", {-10, 0, 3})}));
  auto& a = nav.Agent("A");
  auto& b = nav.Agent("B");
  a.SetDestination({10, 0, 0});
  b.SetDestination({10, 0, 3});
  EXPECT_EQ(nav.World().Stats().pendingPaths, 2);
  // Disabled while waiting for its search: it leaves the queue, the other is served.
  a.SetEnabled(false);
  EXPECT_EQ(nav.World().Stats().agents, 1);
  EXPECT_EQ(nav.World().Stats().pendingPaths, 1);
  nav.Frames(2);
  EXPECT_TRUE(b.HasPath());
  EXPECT_FALSE(a.HasPath());
  EXPECT_FALSE(a.SetDestination({10, 0, 0})) << "a disabled agent takes no destination";
  EXPECT_EQ(a.CornerCount(), 0);

  // Moved while disabled, then enabled: it starts where its object stands, without a path.
  nav.Find("A").GetTransform().SetPosition({5, 0, -7});
  a.SetEnabled(true);
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_LT(Distance2D(a.NextPosition(), {5, 0, -7}), 0.01f);
  EXPECT_FALSE(a.HasPath()) << "disabling forgets the path";
  ASSERT_TRUE(a.SetDestination({10, 0, 0}));
  nav.Frames(2);
  EXPECT_EQ(a.CornerCount(), 2);

  // Destroyed while its search waits behind another's.
  b.SetDestination({-10, 0, -8});
  a.SetDestination({-12, 0, 0});
  Engine::Destroy(&nav.Find("B"));
  nav.Frames(2);
  EXPECT_EQ(nav.World().Stats().agents, 1);
  EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);
  a.ResetPath();
  EXPECT_FALSE(a.HasPath());
  EXPECT_LT(Distance2D(a.Destination(), a.NextPosition()), 0.01f);
}

TEST(NavMeshAgent, SearchesAreBudgetedAndOldPathsServeMeanwhile) {
  NavEngine nav;
  nav.Headless().Assets().Write("settings/navigation.json",
                                R"({"type": "Engine.NavMeshSettings", "MaxPathIterationsPerFrame": 8})");
  std::vector<Engine::Json> objects;
  Engine::Json ground = Ground({40, 0, 20});
  ground["components"][0]["Settings"] = "settings/navigation.json";
  objects.push_back(ground);
  objects.push_back(Wall(10));
  for (int i = 0; i < 10; ++i)
    objects.push_back(StillAgent("A" + std::to_string(i), {-10, 0, -4.0f + i}));
  nav.Load(NavScene(objects));
  auto agent = [&](int i) -> Engine::NavMeshAgent& { return nav.Agent("A" + std::to_string(i)); };
  for (int i = 0; i < 10; ++i)
    agent(i).SetDestination({10, 0, -4.0f + i});
  nav.Frames(1);
  int served = 0;
  for (int i = 0; i < 10; ++i)
    served += agent(i).HasPath() ? 1 : 0;
  EXPECT_LT(served, 10) << "a frame runs only its budget of search steps";
  EXPECT_GT(nav.World().Stats().pendingPaths, 0);
  int frames = 1;
  while (nav.World().Stats().pendingPaths > 0 && frames < 200) {
    nav.Frames(1);
    ++frames;
  }
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(agent(i).PathStatus(), NavMeshPathStatus::Complete);

  // A far new destination waits its turn; until then the agent keeps its previous path.
  for (int i = 1; i < 10; ++i)
    agent(i).SetDestination({-12, 0, 8});
  agent(0).SetDestination({-12, 0, -8});
  EXPECT_TRUE(agent(0).PathPending());
  nav.Frames(1);
  EXPECT_TRUE(agent(0).PathPending());
  ASSERT_TRUE(agent(0).HasPath());
  EXPECT_LT(Distance2D(agent(0).Corner(agent(0).CornerCount() - 1), {10, 0, -4}), 0.01f);
  while (agent(0).PathPending() && frames < 400) {
    nav.Frames(1);
    ++frames;
  }
  EXPECT_LT(Distance2D(agent(0).Corner(agent(0).CornerCount() - 1), {-12, 0, -8}), 0.01f);
}

TEST(NavMeshAgent, SurvivesSceneLoadsOnThePersistentScene) {
  NavEngine nav;
  nav.Load(NavScene({Ground({40, 0, 20}), StillAgent("Keeper", {0, 0, 0})}));
  Engine::SceneObject& keeper = nav.Find("Keeper");
  Engine::DontDestroyOnLoad(&keeper);
  auto* agent = keeper.GetComponent<Engine::NavMeshAgent>();
  agent->SetDestination({5, 0, 5});
  nav.Frames(2);
  ASSERT_TRUE(agent->HasPath());

  // The next level lies elsewhere: the agent is off its mesh until its object gets there.
  nav.Load(NavScene({Ground({20, 0, 20}, {100, 0, 0})}));
  EXPECT_EQ(nav.World().Stats().agents, 1);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  keeper.GetTransform().SetPosition({100, 0, 0});
  nav.Frames(1);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({105, 0, 5}));
}

TEST(NavigationWorld, InstalledLateOrRemovedEarly) {
  TestSupport::HeadlessEngine engine;
  Engine::TypeOf<CornerWalker>();
  engine.LoadSceneDocument(NavScene({Ground({40, 0, 20}), Wall(10), StillAgent("A", {-10, 0, 0})}));
  Engine::SceneObject* a = engine.Rt().ActiveScene().Find("A");
  auto* agent = a->GetComponent<Engine::NavMeshAgent>();
  EXPECT_FALSE(agent->SetDestination({10, 0, 0})) << "no world, no paths";
  {
    // Installed over a running scene, it bakes it and takes in its agents and obstacles.
    Engine::NavigationWorld world(engine.Rt());
    EXPECT_TRUE(world.HasNavMesh());
    EXPECT_EQ(world.Stats().agents, 1);
    EXPECT_EQ(world.Stats().carvingObstacles, 1);
    EXPECT_TRUE(agent->SetDestination({10, 0, 0}));
    engine.Frames(2);
    EXPECT_GT(agent->CornerCount(), 2);
  }
  // Gone before the scene: its agents answer as unregistered ones do.
  EXPECT_EQ(agent->CornerCount(), 0);
  EXPECT_FALSE(agent->SetDestination({10, 0, 0}));
  engine.Frames(2);
  a->SetActive(false);
  a->SetActive(true);
}
