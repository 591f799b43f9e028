// The level interface's cost per frame, over the real assets: an engine frame of the game
// screen in play (counters, level progress with waves, a radio message, the free-gems
// countdown), the same frame with a dialog over it, and an empty scene's frame for the ratio;
// then building the level scene with the interface template (what a level load adds).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/time/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "ui/UITypes.h"

namespace {

const char* kLevel = R"({"objects": [
  {"name": "[SETUP]", "components": [{"type": "SceneStarter", "CommonTools": "configs/CommonTools.json"}]},
  {"template": "ui/LevelInterface.json"}]})";

struct Fixture {
  std::filesystem::path data;
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;

  explicit Fixture(bool withInterface) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    Corvans::RegisterUITypes();
    data = std::filesystem::temp_directory_path() / ("corvans-bench-ui-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    Platform::DataFolder::SetPath(data);
    Platform::Preferences::Reload();
    Engine::Screen::SetSize(1280, 720);
    Engine::RuntimeOptions o;
    o.assetsRoot = std::string(CORVANS_SOURCE_DIR) + "/assets";
    o.buildListFile.clear();
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt = std::make_unique<Engine::Runtime>(std::move(o));
    systems = std::make_unique<Engine::EngineSystems>(*rt);
    rt->LoadDocumentNow(Engine::Json::parse(withInterface ? kLevel : R"({"objects": []})"), "Bench");
    if (withInterface) {
      auto& bus = Plovex::Common::ToolBox::Signals();
      bus.Send(Corvans::SignalUIHideDialogUpgrades{});
      bus.Send(Corvans::SignalUIUpdateWavesProgress{3, 1, 10, 4});
      bus.Send(Corvans::SignalUIShowMessage(600, "Messages.NiceWork"));
    }
    for (int i = 0; i < 600; ++i)
      rt->Tick();
  }
  ~Fixture() {
    rt->Shutdown();
    systems.reset();
    rt.reset();
    std::filesystem::remove_all(data);
  }
};

void BM_EmptySceneFrame(benchmark::State& state) {
  Fixture f(false);
  for (auto _ : state)
    f.rt->Tick();
}
BENCHMARK(BM_EmptySceneFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelInterfaceFrame(benchmark::State& state) {
  Fixture f(true);
  for (auto _ : state)
    f.rt->Tick();
}
BENCHMARK(BM_LevelInterfaceFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// The death dialog over the game: its countdown, radial fill tween and backdrop.
void BM_LevelInterfaceFrameWithDialog(benchmark::State& state) {
  Fixture f(true);
  Plovex::Common::ToolBox::Signals().Send(Corvans::SignalGameOver{});
  for (int i = 0; i < 30; ++i)
    f.rt->Tick();
  for (auto _ : state)
    f.rt->Tick();
}
BENCHMARK(BM_LevelInterfaceFrameWithDialog)->Repetitions(5)->ReportAggregatesOnly(true);

// A level scene with the interface built, woken and torn down again.
void BM_LevelInterfaceLoad(benchmark::State& state) {
  Fixture f(false);
  const Engine::Json doc = Engine::Json::parse(kLevel);
  for (auto _ : state) {
    f.rt->LoadDocumentNow(doc, "Bench");
    f.rt->LoadDocumentNow(Engine::Json::parse(R"({"objects": []})"), "Empty");
  }
}
BENCHMARK(BM_LevelInterfaceLoad)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
