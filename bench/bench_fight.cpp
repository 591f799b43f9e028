// A fight in the mission scene (level 1 of the campaign): 14 player soldiers of the four
// weapons against 40 enemies of the six kinds, everyone in range of everyone, given targets
// as the squad and the bases give them (tests/battle/FixtureFight.h). One iteration is one
// frame: decisions, delayed shots, bullets in flight and their hits, bars and flashes.
//  - Steady: nobody dies (health enough for the run), after 2 min of warm-up so the bullets'
//    pools have grown to what the fight keeps in flight. What is still allocated is a pool
//    growing at a new peak of bullets in flight (a bullet object is 12 allocations).
//  - ToTheEnd: ordinary health, from the first shot until one side has fallen, repeated;
//    deaths, rewards, pop-ups and rank-ups included (and the pools growing in each new scene).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "bench/CountingAllocator.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/weapons/BulletSystem.h"
#include "core/registry/ToolBox.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeOf.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "state/configs/GameSettings.h"
#include "tests/battle/FixtureFight.h"

namespace {
namespace fs = std::filesystem;
using BenchSupport::allocations;
using BattleTests::FixtureFight;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

std::string Soldier(const std::string& tmpl, const std::string& name, float x, float z, float health,
                    float attack, const std::string& extra) {
  return R"({"template": ")" + tmpl + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) +
         ", 0, " + std::to_string(z) +
         R"(], "overrides": {"": {"EntitySoldier": {"InitOnCreate": true, "Health": )" +
         std::to_string(health) + R"(, "CurrentHealth": )" + std::to_string(health) + R"(, "Attack": )" +
         std::to_string(attack) + extra + "}}}}";
}

// 14 soldiers in two ranks, 40 enemies in four rows ahead of them.
std::string FightTemplate(float squadHealth, float enemyHealth) {
  const char* weapons[] = {"Rifle", "Shotgun", "MachineGun", "Sniper"};
  std::string squad, enemies;
  for (int i = 0; i < 14; ++i) {
    const std::string weapon =
        std::string(R"(, "DefaultWeapon": "configs/items/weapons/)") + weapons[i % 4] + R"(.json")";
    squad += (i ? ", " : "") + Soldier("templates/soldiers/Corvan.json", "Corvan " + std::to_string(i),
                                       -9.75f + 1.5f * static_cast<float>(i % 14),
                                       -static_cast<float>(i % 2) * 1.5f, squadHealth, 10, weapon);
  }
  for (int i = 0; i < 40; ++i)
    enemies += (i ? ", " : "") +
               Soldier("templates/soldiers/Enemy" + std::to_string(i % 6 + 1) + ".json",
                       "Enemy " + std::to_string(i), -13.5f + 3.0f * static_cast<float>(i % 10),
                       9 + 1.5f * static_cast<float>(i / 10), enemyHealth, 6, R"(, "EnemyReward": 12)");
  return R"({"object": {"name": "Fight", "components": [{"type": "FixtureFight", "Squad": "Fight/Squad", "Enemies": "Fight/Enemies"}],
    "children": [{"name": "Squad", "children": [)" +
         squad + R"(]}, {"name": "Enemies", "children": [)" + enemies + "]}]}}";
}

class Fight {
 public:
  Fight(float squadHealth, float enemyHealth) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    root_ = fs::temp_directory_path() / ("corvans-bench-fight-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets");
    fs::copy(std::string(CORVANS_SOURCE_DIR) + "/assets", root_ / "assets", fs::copy_options::recursive);
    Write(root_ / "assets/templates/BenchFight.json", FightTemplate(squadHealth, enemyHealth));
    Write(root_ / "data/save_DataGameState3.json",
          R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})");
    Platform::DataFolder::SetPath(root_ / "data");
    Platform::Preferences::Reload();
    Corvans::App::RegisterAppTypes();
    Engine::TypeOf<FixtureFight>();

    Engine::RuntimeOptions o;
    o.assetsRoot = root_ / "assets";
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt_ = std::make_unique<Engine::Runtime>(std::move(o));
    systems_ = std::make_unique<Engine::EngineSystems>(*rt_);
    rt_->LoadNow(*rt_->Builds().ByName("Campaign_01"));
    for (int i = 0; i < 3; ++i)
      rt_->Tick();
    // The fight's soldiers are the squad here: the level's own squad steps aside.
    for (const char* path : {"[SCENE]/ControlGroup", "[SCENE]/Soldiers"})
      if (Engine::SceneObject* squad = rt_->ActiveScene().Find(path)) squad->SetActive(false);
    // Everyone within reach of everyone: the whole crowd fights.
    Plovex::Common::ToolBox::Get<Corvans::Configs::GameSettings>()->SearchEnemyRange = 40;
    auto tmpl = rt_->Assets().LoadTemplate("templates/BenchFight.json");
    fight_ =
        Engine::Instantiate(*tmpl, rt_->ActiveScene().Find("Levels/Level 1"))->GetComponent<FixtureFight>();
    bullets_ = Plovex::Common::ToolBox::Get<Corvans::Controllers::BulletSystem>();
    rt_->Tick();
  }
  ~Fight() {
    rt_->Shutdown();
    systems_.reset();
    rt_.reset();
    fs::remove_all(root_);
  }
  void Frame() { rt_->Tick(); }
  bool Over() const { return fight_->Over(); }
  size_t InFlight() const { return bullets_->InFlight(); }

 private:
  fs::path root_;
  std::unique_ptr<Engine::Runtime> rt_;
  std::unique_ptr<Engine::EngineSystems> systems_;
  FixtureFight* fight_ = nullptr;  // lives as long as the scene, which lives as long as this
  Corvans::Controllers::BulletSystem* bullets_ = nullptr;
};

void BM_Fight14Against40Steady(benchmark::State& state) {
  Fight fight(1e9f, 1e9f);
  for (int i = 0; i < 60 * 120; ++i)
    fight.Frame();
  const uint64_t before = allocations;
  double inFlight = 0;
  for (auto _ : state) {
    fight.Frame();
    inFlight += static_cast<double>(fight.InFlight());
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
  state.counters["bullets in flight"] =
      benchmark::Counter(inFlight / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Fight14Against40Steady)->Unit(benchmark::kMicrosecond);

void BM_Fight14Against40ToTheEnd(benchmark::State& state) {
  uint64_t allocs = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto fight = std::make_unique<Fight>(100, 120);
    state.ResumeTiming();
    const uint64_t before = allocations;
    while (!fight->Over() && frames < 60ull * 600) {
      fight->Frame();
      ++frames;
    }
    allocs += allocations - before;
    state.PauseTiming();
    fight.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
}
BENCHMARK(BM_Fight14Against40ToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
