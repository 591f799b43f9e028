// A whole normal level played headless: level 1 of the campaign with a squad of 14, steered
// by the scripted player of the tests (tests/battle/ScriptedSquad.h) along the road into each
// base, standing there until it is taken, the dialogs answered. One iteration is one level,
// from the scene's load to its level-complete dialog.
//  - frames: simulated frames the level took; sim_fps: those frames over the time spent in
//    them (the load and the player's own bookkeeping are not timed).
//  - allocs/frame: heap allocations inside the frames once the level has settled (after its
//    first 10 s), the player's own excluded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "bench/CountingAllocator.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/battle/ScriptedSquad.h"

namespace {
namespace fs = std::filesystem;
using BenchSupport::allocations;

constexpr int kSettleFrames = 600;

void BM_WholeLevel(benchmark::State& state) {
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
  Corvans::App::RegisterAppTypes();
  const fs::path data = fs::temp_directory_path() / ("corvans-bench-level-" + std::to_string(::getpid()));
  double frameSeconds = 0;
  int64_t frames = 0, settledFrames = 0, settledAllocations = 0, completed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "save_DataGameState3.json")
        << R"({"CurrentLevel": 1, "Money": 400, "Levels": [{"Completed": true}, {"Completed": false}],
              "TutorialState": {"TutorialUpgrades": 3}, "LevelState": {"LevelIndex": 1, "LevelNumber": 13}})";
    Platform::DataFolder::SetPath(data);
    Platform::Preferences::Reload();
    Engine::RuntimeOptions o;
    o.assetsRoot = std::string(CORVANS_SOURCE_DIR) + "/assets";
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    o.seed = 7;
    auto rt = std::make_unique<Engine::Runtime>(std::move(o));
    auto systems = std::make_unique<Engine::EngineSystems>(*rt);
    rt->LoadNow(*rt->Builds().ByName("Campaign_01"));
    BattleTests::ScriptedSquad player(*rt);
    player.tick = [&] {
      const uint64_t before = allocations;
      const auto start = std::chrono::steady_clock::now();
      rt->Tick();
      frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (player.frames >= kSettleFrames) {
        settledAllocations += static_cast<int64_t>(allocations - before);
        ++settledFrames;
      }
    };
    state.ResumeTiming();
    completed += player.PlayLevel() == 2 && player.Shown("LevelCompleteScreen/Panel");
    frames += player.frames;
    state.PauseTiming();
    Engine::Input::InjectAxes({0, 0});
    rt->Shutdown();
    systems.reset();
    rt.reset();
    state.ResumeTiming();
  }
  fs::remove_all(data);
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["sim_fps"] = frameSeconds > 0 ? static_cast<double>(frames) / frameSeconds : 0;
  state.counters["us/frame"] = frames > 0 ? frameSeconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["allocs/frame"] =
      settledFrames > 0 ? static_cast<double>(settledAllocations) / static_cast<double>(settledFrames) : 0;
  state.counters["completed"] = static_cast<double>(completed) / n;
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
