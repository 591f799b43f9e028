// The squad of 14 in the mission scene (level 1 of the campaign), walked by an injected stick.
// One iteration is one frame.
//  - Marching: the commander walks to and fro along the road between the start and 45 ahead;
//    the squad object follows him and thirteen soldiers follow their run slots through
//    the navigation mesh, with the bookkeeping of every 30th frame (leash, health thresholds).
//  - FightingInABase: the squad stands in a stand-in base on the road
//    (tests/fixtures/battle/SquadBase.json, six placed enemies, two shelters) in its shelters and attack
//    slots, trading fire; nobody dies (health enough for the run), after 2 min of warm-up so
//    the bullets' pools have grown to what the fight keeps in flight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/AppTypes.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "bench/CountingAllocator.h"
#include "core/registry/ToolBox.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/data/TypeOf.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Clock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/battle/FixtureBaseArea.h"

namespace {
namespace fs = std::filesystem;
using BattleTests::FixtureBaseArea;
using BenchSupport::allocations;
using Corvans::Controllers::ControlGroup;
using Engine::Vector3;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Level {
 public:
  explicit Level(int size) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    root_ = fs::temp_directory_path() / ("corvans-bench-squad-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets");
    fs::copy(std::string(CORVANS_SOURCE_DIR) + "/assets", root_ / "assets", fs::copy_options::recursive);
    Write(root_ / "assets/templates/BenchSquadBase.json",
          Read(std::string(CORVANS_TEST_FIXTURES) + "/battle/SquadBase.json"));
    Write(root_ / "data/save_DataGameState3.json",
          R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}],
      "LevelState": {"LevelIndex": 1, "LevelNumber": )" +
              std::to_string(size - 1) + "}}");
    Platform::DataFolder::SetPath(root_ / "data");
    Platform::Preferences::Reload();
    Corvans::App::RegisterAppTypes();
    Engine::TypeOf<FixtureBaseArea>();

    Engine::RuntimeOptions o;
    o.assetsRoot = root_ / "assets";
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt_ = std::make_unique<Engine::Runtime>(std::move(o));
    systems_ = std::make_unique<Engine::EngineSystems>(*rt_);
    rt_->LoadNow(*rt_->Builds().ByName("Campaign_01"));
    for (int i = 0; i < 6; ++i)
      rt_->Tick();
    squad_ = Plovex::Common::ToolBox::Get<ControlGroup>();
  }
  ~Level() {
    Engine::Input::InjectAxes({0, 0});
    rt_->Shutdown();
    systems_.reset();
    rt_.reset();
    fs::remove_all(root_);
  }

  // On the road, 60 ahead of the start, as the tests set it (tests/battle/SquadWorld.h).
  FixtureBaseArea& AddBase() {
    auto tmpl = rt_->Assets().LoadTemplate("templates/BenchSquadBase.json");
    Engine::SceneObject* base = Engine::Instantiate(*tmpl, rt_->ActiveScene().Find("Levels/Level 1/Enemies"));
    base->GetTransform().SetPosition({0, 0, 60});
    rt_->Tick();
    return *base->GetComponent<FixtureBaseArea>();
  }
  Vector3 Commander() const { return squad_->Commander()->GetTransform().Position(); }
  // One frame with the stick towards `point`; true once the commander is there.
  bool StepTowards(const Vector3& point) {
    Vector3 d = point - Commander();
    d.y = 0;
    const bool there = d.Magnitude() < 0.6f;
    d = there ? Vector3() : d.Normalized();
    Engine::Input::InjectAxes({d.x, d.z});
    rt_->Tick();
    return there;
  }
  void Frame() { rt_->Tick(); }
  ControlGroup& Squad() { return *squad_; }

 private:
  fs::path root_;
  std::unique_ptr<Engine::Runtime> rt_;
  std::unique_ptr<Engine::EngineSystems> systems_;
  ControlGroup* squad_ = nullptr;  // lives as long as the scene, which lives as long as this
};

// The squad's size is the argument: 1 (the commander alone) gives the level's own cost.
void BM_SquadMarching(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  const Vector3 ends[] = {{0, 0, 45}, {0, 0, 4}};
  int leg = 0, legs = 0;
  for (int i = 0; i < 60 * 30; ++i)
    if (level.StepTowards(ends[leg])) leg = 1 - leg;
  const uint64_t before = allocations;
  for (auto _ : state)
    if (level.StepTowards(ends[leg])) {
      leg = 1 - leg;
      ++legs;
    }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
  state.counters["legs walked"] = benchmark::Counter(static_cast<double>(legs));
}
BENCHMARK(BM_SquadMarching)->Arg(1)->Arg(14)->Unit(benchmark::kMicrosecond);

void BM_Squad14FightingInABase(benchmark::State& state) {
  Level level(14);
  FixtureBaseArea& base = level.AddBase();
  for (int i = 0; i < 60 * 40 && !level.StepTowards({0, 0, 50.5f}); ++i) {
  }
  for (int i = 0; i < 60; ++i)
    level.Frame();
  for (const auto& r : level.Squad().Soldiers)
    r->Health = r->CurrentHealth = 1e9f;
  Engine::SceneObject* enemies = base.Owner().Find("Enemies");
  for (size_t i = 0; i < enemies->ChildCount(); ++i) {
    auto* e = enemies->Child(i)->GetComponent<Corvans::Entities::EntitySoldier>();
    e->Health = e->CurrentHealth = 1e9f;
  }
  for (int i = 0; i < 60 * 120; ++i)
    level.Frame();
  const uint64_t before = allocations;
  for (auto _ : state)
    level.Frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
  state.counters["near enemies"] =
      benchmark::Counter(static_cast<double>(level.Squad().NearEnemies().size()));
}
BENCHMARK(BM_Squad14FightingInABase)->Unit(benchmark::kMicrosecond);
}  // namespace
