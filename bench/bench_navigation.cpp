// Navigation hot paths: baking a level-sized ground, 100 agents re-pathing across a
// 200 x 200 m mesh under the per-frame search budget, and a frame of 100 agents following
// moving targets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/detail/BakeSources.h"
#include "engine/navigation/detail/NavMeshBaker.h"
#include "engine/navigation/detail/NavMeshData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {
using Engine::Vector3;

constexpr float kHalf = 100.0f;  // the ground is 200 x 200 m

// A runtime with a navigation world over a level: ground, 200 buildings and crates (static
// colliders), 40 pieces of cover (carved obstacles).
class Level {
 public:
  explicit Level(int agents = 0) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::RegisterEngineTypes();
    Engine::RuntimeOptions o;
    o.assetsRoot = std::filesystem::temp_directory_path();
    o.buildListFile.clear();
    runtime_ = std::make_unique<Engine::Runtime>(std::move(o));
    world_ = std::make_unique<Engine::NavigationWorld>(*runtime_);
    runtime_->LoadDocumentNow(Engine::Json::parse(R"({"objects": []})"), "Bench");
    Build(agents);
    world_->OnSceneLoaded(runtime_->ActiveScene());
  }
  ~Level() {
    world_.reset();
    runtime_.reset();
  }
  Engine::Runtime& Rt() { return *runtime_; }
  Engine::NavigationWorld& World() { return *world_; }
  std::vector<Engine::NavMeshAgent*>& Agents() { return agents_; }

  // A point on open ground (not inside a building).
  Vector3 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> d(-kHalf + 2, kHalf - 2);
    Vector3 hit;
    for (;;) {
      Vector3 p{d(rng), 0, d(rng)};
      if (world_->SamplePosition(p, 0.05f, hit)) return p;
    }
  }

 private:
  void Build(int agents) {
    Engine::SceneObject* ground = Engine::CreateObject("Ground");
    ground->AddComponent<Engine::NavMeshSurface>()->Size = {2 * kHalf, 0, 2 * kHalf};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-kHalf + 5, kHalf - 5), size(2, 8), turn(0, 90);
    for (int i = 0; i < 200; ++i) {
      Engine::SceneObject* b = Engine::CreateObject("Building");
      Vector3 s{size(rng), 3, size(rng)};
      b->GetTransform().SetPosition({pos(rng), 1.5f, pos(rng)});
      b->GetTransform().SetEulerAngles({0, turn(rng), 0});
      b->AddComponent<Engine::BoxCollider>()->Size = s;
    }
    for (int i = 0; i < 40; ++i) {
      Engine::SceneObject* c = Engine::CreateObject("Cover");
      c->GetTransform().SetPosition({pos(rng), 0.75f, pos(rng)});
      c->AddComponent<Engine::NavMeshObstacle>()->Size = {3, 1.5f, 1};
    }
    for (int i = 0; i < agents; ++i) {
      Engine::SceneObject* a = Engine::CreateObject("Agent");
      agents_.push_back(a->AddComponent<Engine::NavMeshAgent>());
    }
  }

  std::unique_ptr<Engine::Runtime> runtime_;
  std::unique_ptr<Engine::NavigationWorld> world_;
  std::vector<Engine::NavMeshAgent*> agents_;
};

// The whole level-load cost: collecting the sources, baking every tile (one thread per
// hardware thread) and carving the obstacles.
void BM_NavBakeLevel200m(benchmark::State& state) {
  Level level;
  Engine::NavigationStats stats = level.World().Stats();
  for (auto _ : state)
    level.World().OnSceneLoaded(level.Rt().ActiveScene());
  state.counters["tiles"] = stats.tiles;
  state.counters["polygons"] = stats.polygons;
}
BENCHMARK(BM_NavBakeLevel200m)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bake alone, on a given number of threads.
void BM_NavBakeLevel200mThreads(benchmark::State& state) {
  Level level;
  Engine::NavDetail::BakeSources sources;
  Engine::NavDetail::CollectBakeSources(level.Rt().ActiveScene(), sources);
  Engine::NavMeshSettings settings;
  std::string error;
  for (auto _ : state) {
    auto data =
        Engine::NavDetail::BakeNavMesh(sources, settings, error, nullptr, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(data.get());
  }
  state.counters["triangles"] = sources.geometry.TriangleCount();
}
BENCHMARK(BM_NavBakeLevel200mThreads)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 agents at random places all get far random destinations at once; frames run until
// every path is found. Time per round of 100 paths; "frames" is how many frames the budget
// spread them over.
void BM_Nav100AgentsRepath(benchmark::State& state) {
  Level level(100);
  std::mt19937 rng(11);
  for (auto* a : level.Agents()) {
    a->GetTransform().SetPosition(level.RandomPoint(rng));
    a->Warp();
  }
  std::vector<std::vector<Vector3>> rounds(16);
  for (auto& r : rounds)
    for (int i = 0; i < 100; ++i)
      r.push_back(level.RandomPoint(rng));
  size_t round = 0;
  long long frames = 0;
  for (auto _ : state) {
    const std::vector<Vector3>& targets = rounds[round++ % rounds.size()];
    for (size_t i = 0; i < 100; ++i)
      level.Agents()[i]->SetDestination(targets[i]);
    do {
      level.Rt().Tick();
      ++frames;
    } while (level.World().Stats().pendingPaths > 0);
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Nav100AgentsRepath)->Unit(benchmark::kMillisecond)->UseRealTime();

// Switching a piece of cover off or on: the frames until its tiles are re-carved (at most
// MaxTileRebuildsPerFrame tiles a frame), with 100 agents whose paths the change touches.
void BM_NavObstacleToggle(benchmark::State& state) {
  Level level(100);
  std::mt19937 rng(17);
  for (auto* a : level.Agents()) {
    a->GetTransform().SetPosition(level.RandomPoint(rng));
    a->Warp();
    a->SetDestination(level.RandomPoint(rng));
  }
  for (int f = 0; f < 60; ++f)
    level.Rt().Tick();
  std::vector<Engine::NavMeshObstacle*> cover;
  Engine::FindObjectsOfType(cover);
  size_t next = 0;
  long long frames = 0;
  for (auto _ : state) {
    Engine::NavMeshObstacle* o = cover[next++ % cover.size()];
    o->SetEnabled(!o->Enabled());
    long long version = level.World().Stats().meshVersion;
    do {
      level.Rt().Tick();
      ++frames;
    } while (level.World().Stats().meshVersion == version || level.World().Stats().pendingPaths > 0);
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavObstacleToggle)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a squad of 100: each agent follows its slot in a 10 x 10 formation that marches
// across the level at 3 m/s, asking for the slot's position every frame, its object walked
// along corner 1 at 4 m/s (as the movement component does).
void BM_Nav100AgentsFollowFrame(benchmark::State& state) {
  Level level(100);
  Vector3 squad{-80, 0, -80};
  const Vector3 march = Vector3{1, 0, 0.6f}.Normalized() * (3.0f / 60.0f);
  auto slot = [&](size_t i) {
    return squad +
           Vector3{1.5f * static_cast<float>(i % 10) - 7.5f, 0, 1.5f * static_cast<float>(i / 10) - 7.5f};
  };
  auto frame = [&] {
    squad += march;
    if (squad.x > 80 || squad.z > 80) squad = {-80, 0, -80};
    for (size_t i = 0; i < 100; ++i) {
      Engine::NavMeshAgent* a = level.Agents()[i];
      a->SetDestination(slot(i));
      if (a->CornerCount() > 1 && a->RemainingDistance() > 0.2f) {
        Engine::Transform& t = a->GetTransform();
        t.SetPosition(Vector3::MoveTowards(t.Position(), {a->Corner(1).x, 0, a->Corner(1).z}, 4.0f / 60.0f));
      }
    }
    level.Rt().Tick();
  };
  for (size_t i = 0; i < 100; ++i) {
    level.Agents()[i]->GetTransform().SetPosition(slot(i));
    level.Agents()[i]->Warp();
  }
  for (int f = 0; f < 120; ++f)
    frame();
  for (auto _ : state)
    frame();
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Nav100AgentsFollowFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace
