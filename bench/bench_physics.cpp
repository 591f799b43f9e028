// The physics step: trigger detection over a level-sized field of colliders while some of them
// move, the push-out of walkers, and the screen-point pick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

namespace {
// Steps a PhysicsWorld by hand, without ticking the runtime, so the timings hold the physics and
// the moving of objects but no other frame work. Field lays out the colliders and runs warm-up
// frames in its constructor; each Frame() then places the movers and calls Step(), after which
// LastStep() describes that step. Counter sits on the trigger zones, so that contacts have a
// callback to reach. The raycast benchmark takes no further steps and queries the field as the
// warm-up left it.
class Counter : public Engine::Component {
 public:
  long calls = 0;
  void OnTriggerEnter(Engine::Collider&) override { ++calls; }
  void OnTriggerStay(Engine::Collider&) override { ++calls; }
  void OnTriggerExit(Engine::Collider&) override { ++calls; }
};

// A field of static colliders (half trigger zones, half solid boxes) on a square of about
// 4 units per collider, plus movers that swing through it.
struct Field {
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::PhysicsWorld> world;
  std::vector<Engine::SceneObject*> movers;
  std::vector<Engine::Vector3> origins;
  long frame = 0;

  Field(int statics, int moving, bool walkers) {
    Engine::RuntimeOptions o;
    o.assetsRoot = std::filesystem::temp_directory_path();
    o.buildListFile.clear();
    rt = std::make_unique<Engine::Runtime>(std::move(o));
    rt->LoadDocumentNow(Engine::Json::parse(R"({"objects": []})"), "Bench");
    world = std::make_unique<Engine::PhysicsWorld>(*rt);
    // The smallest square grid that holds them all: 1800 statics give a root of 42.4, so 43
    // columns, and the last row is only partly filled.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(statics))));
    for (int i = 0; i < statics; ++i) {
      Engine::SceneObject* s = Engine::CreateObject("Static");
      s->GetTransform().SetPosition({(i % side) * 4.0f, 0, (i / side) * 4.0f});
      if (i % 2 == 0) {
        auto* zone = s->AddComponent<Engine::SphereCollider>();
        zone->IsTrigger = true;
        zone->Radius = 1.5f;
        s->AddComponent<Counter>();
      } else {
        s->AddComponent<Engine::BoxCollider>()->Size = {1, 2, 1};
      }
    }
    for (int i = 0; i < moving; ++i) {
      Engine::SceneObject* m = Engine::CreateObject("Mover");
      // The factors 7 and 13 scatter the movers over the grid, and the +2 puts them midway between
      // grid points. With side 43, mover 10 gets columns 70 % 43 = 27 and 130 % 43 = 1, so it
      // starts at (110, 0, 6).
      Engine::Vector3 at{(i * 7 % side) * 4.0f + 2, 0, (i * 13 % side) * 4.0f + 2};
      m->GetTransform().SetPosition(at);
      // Walkers are solid capsules with a body, which the step can push out of the boxes; the
      // others are small triggers that only report contacts.
      if (walkers) {
        auto* capsule = m->AddComponent<Engine::CapsuleCollider>();
        capsule->Center = {0, 1, 0};
        capsule->Radius = 0.4f;
        m->AddComponent<Engine::PhysicsBody>();
      } else {
        auto* bullet = m->AddComponent<Engine::SphereCollider>();
        bullet->IsTrigger = true;
        bullet->Continuous = true;
        bullet->Radius = 0.1f;
      }
      movers.push_back(m);
      origins.push_back(at);
    }
    for (int i = 0; i < 120; ++i)
      Frame();  // warm: pools and cells at working size
  }
  ~Field() {
    world.reset();
    rt.reset();
  }

  // Each mover runs an ellipse around its origin, 6 units to each side in x and 3 in z, one lap in
  // about 126 frames. The index shifts the phase, so movers with the same origin stay apart.
  // Positions are set from the origin and not from the last position, so push-outs do not add up
  // and the load stays steady.
  void Frame() {
    ++frame;
    for (size_t i = 0; i < movers.size(); ++i) {
      float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
      movers[i]->GetTransform().SetPosition(origins[i] +
                                            Engine::Vector3{6 * std::sin(t), 0, 3 * std::cos(t)});
    }
    world->Step();
  }
};

// The first argument is the total, movers included: {2000, 200} means 1800 statics and 200 movers.
// With no movers it times a field at rest, and the item count is 0.
void BM_TriggerStep(benchmark::State& state) {
  int total = static_cast<int>(state.range(0)), moving = static_cast<int>(state.range(1));
  Field field(total - moving, moving, false);
  size_t contacts = 0;
  for (auto _ : state) {
    field.Frame();
    contacts += field.world->LastStep().contacts;
  }
  // "tests" and "moved" come from the last step alone, while "contacts" is the mean over all timed
  // steps.
  state.counters["tests"] = static_cast<double>(field.world->LastStep().pairTests);
  state.counters["moved"] = static_cast<double>(field.world->LastStep().moved);
  state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * moving);
}
BENCHMARK(BM_TriggerStep)
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({20000, 200})
    ->Args({20000, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WalkerPushOut(benchmark::State& state) {
  Field field(1800, 200, true);
  size_t pushes = 0;
  for (auto _ : state) {
    field.Frame();
    pushes += field.world->LastStep().pushes;
  }
  state.counters["pushes"] = static_cast<double>(pushes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WalkerPushOut)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Raycast(benchmark::State& state) {
  Field field(1800, 200, false);
  Engine::RaycastHit hit;
  int hits = 0, i = 0;
  for (auto _ : state) {
    // Cycles through 160 start points on a slanting line above the grid. At x = 100 the ray starts
    // at (100, 10, 70) and would reach height 0 at (103, 0, 72), well within the length of 100.
    float x = static_cast<float>(i++ % 160);
    hits += field.world->Raycast({{x, 10, x * 0.7f}, {0.3f, -1, 0.2f}}, hit, 100) ? 1 : 0;
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
