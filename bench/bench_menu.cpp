// The level map of the build's menu scene, headless over the game's own assets, for a player
// four levels in: loading the scene (33 points from their template, roads, scenery, the card),
// a steady frame (the bobbing marker, the road animation, the interface's layout and draw
// list), and a frame while the mouse wheel glides the camera along the map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/AppTypes.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/time/Screen.h"
#include "platform/net/Network.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace {

struct MapFixture {
  std::filesystem::path data;
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;

  MapFixture() {
    Engine::RegisterEngineTypes();
    Corvans::App::RegisterAppTypes();
    data = std::filesystem::temp_directory_path() / "corvans-bench-menu";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "save_DataGameState3.json")
        << R"({"Money": 4200, "HardCurrency": 9, "CurrentLevel": 4, "Levels": [{"Completed": true}, {"Completed": true},
              {"Completed": true}, {"Completed": true}, {"Completed": false}]})";
    Platform::DataFolder::SetPath(data);
    Platform::Preferences::Reload();
    Platform::Preferences::SetInt("session_id", 2);
    Platform::Preferences::SetString("session_id_time", "1");
    Platform::Network::SetOffline(true);
    Engine::Screen::SetSize(1280, 720);
    Engine::RuntimeOptions o;
    o.assetsRoot = std::string(CORVANS_SOURCE_DIR) + "/assets";
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt = std::make_unique<Engine::Runtime>(std::move(o));
    systems = std::make_unique<Engine::EngineSystems>(*rt);
  }
  ~MapFixture() {
    systems.reset();
    rt.reset();
    std::filesystem::remove_all(data);
  }
  void Open() {
    rt->LoadNow(*rt->Builds().ByName("Menu"));
    rt->Tick();
    Plovex::Common::ToolBox::Signals().Send(Corvans::Helpers::SignalRemoteConfigFetched{});
  }
  void Settle() {
    Open();
    for (int i = 0; i < 240; ++i)
      rt->Tick();
  }
};

void BM_MapMenuLoad(benchmark::State& state) {
  MapFixture f;
  for (auto _ : state)
    f.Open();
}
BENCHMARK(BM_MapMenuLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MapMenuFrame(benchmark::State& state) {
  MapFixture f;
  f.Settle();
  for (auto _ : state)
    f.rt->Tick();
}
BENCHMARK(BM_MapMenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MapMenuWheelGlideFrame(benchmark::State& state) {
  MapFixture f;
  f.Settle();
  int frame = 0;
  for (auto _ : state) {
    // A notch every half second, back and forth, so the camera is always gliding.
    if (frame++ % 30 == 0) Engine::Input::InjectScroll({400, 360}, {0, (frame / 30) % 2 ? 1.0f : -1.0f});
    f.rt->Tick();
  }
}
BENCHMARK(BM_MapMenuWheelGlideFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
