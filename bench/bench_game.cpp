// The whole game headless, frame by frame, as `corvans --headless --scene NAME` runs it: the
// build list's scenes from the shipped assets, every engine system, a simulated clock of
// 1/60 s frames and a fixed seed. One iteration is one frame after a warm-up in which what
// the scene shows has been seen once (pools grown, glyphs drawn).
//  - BenchFight: the busy fight the frame budget is measured on.
//  - Campaign_01: the first level of the campaign as a player who finished the tutorial sees
//    it before setting off (its squad, bases, interface).
// Counters: frames per second of one core, heap allocations per frame of the main thread,
// and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "bench/CountingAllocator.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Application.h"
#include "engine/time/Clock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/time/WallClock.h"

namespace {
namespace fs = std::filesystem;
using BenchSupport::allocations;

constexpr uint64_t kSeed = 1;
constexpr int kWarmFrames = 600;
constexpr const char* kAfterTheTutorial =
    R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})";

double PeakResidentMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

class HeadlessGame {
 public:
  explicit HeadlessGame(const std::string& scene) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    data_ = fs::temp_directory_path() / ("corvans-bench-game-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
    std::ofstream(data_ / "save_DataGameState3.json") << kAfterTheTutorial;
    Platform::DataFolder::SetPath(data_);
    Platform::Preferences::Reload();
    // A player who has launched before: no first-launch consent.
    Platform::Preferences::SetInt("session_id", 2);
    Platform::Preferences::SetString("session_id_time", "1");
    // Dates move with the frames, as in a headless run of the game.
    Platform::WallClock::Pin(Platform::WallClock::SystemUtcMicros(), Platform::WallClock::SystemUtcOffsetSeconds());
    Corvans::App::RegisterAppTypes();
    Engine::Application::SetHeadless(true);
    Engine::RuntimeOptions o;
    o.assetsRoot = std::string(CORVANS_SOURCE_DIR) + "/assets";
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    o.seed = kSeed;
    o.deterministic = true;
    rt_ = std::make_unique<Engine::Runtime>(std::move(o));
    systems_ = std::make_unique<Engine::EngineSystems>(*rt_);
    rt_->LoadNow(*rt_->Builds().ByIndexOrName(scene));
    for (int i = 0; i < kWarmFrames; ++i)
      rt_->Tick();
  }
  ~HeadlessGame() {
    rt_->Shutdown();
    systems_.reset();
    rt_.reset();
    Platform::WallClock::Unpin();
    fs::remove_all(data_);
  }
  void Frame() { rt_->Tick(); }

 private:
  fs::path data_;
  std::unique_ptr<Engine::Runtime> rt_;
  std::unique_ptr<Engine::EngineSystems> systems_;
};

void BM_SceneHeadless(benchmark::State& state, const char* scene) {
  HeadlessGame game(scene);
  // Counted around each frame: the benchmark's own loop allocates once when it starts.
  uint64_t counted = 0;
  for (auto _ : state) {
    const uint64_t before = allocations;
    game.Frame();
    counted += allocations - before;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(counted) / static_cast<double>(state.iterations()));
  state.counters["peak MiB"] = PeakResidentMiB();
}
BENCHMARK_CAPTURE(BM_SceneHeadless, BenchFight, "BenchFight")->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_SceneHeadless, Campaign_01, "Campaign_01")->Unit(benchmark::kMicrosecond)->MinTime(3);
}  // namespace
