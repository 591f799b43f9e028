// The level interface's cost per frame, over the real assets: an engine frame of the game
// screen in play (counters, level progress with waves, a radio message, the free-gems
// countdown), the same frame with a dialog over it, with the ability bar's cool-downs running,
// and an empty scene's frame for the ratio; building the level scene with the interface
// template (what a level load adds); drawing an improvements offer, and opening and closing
// the improvements and upgrades dialogs (what a captured base adds).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/BattleTypes.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/time/Screen.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/items/ItemBase.h"
#include "ui/UITypes.h"
#include "ui/abilities/UIItemAbility.h"
#include "ui/improvements/WeightChancesAbilitiesAlgorithm.h"

namespace {

const char* kLevel = R"({"objects": [
  {"name": "[SETUP]", "components": [{"type": "SceneStarter", "CommonTools": "configs/CommonTools.json"}]},
  {"template": "ui/LevelInterface.json"}]})";

struct Fixture {
  std::filesystem::path data;
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;

  // `abilities`: the level in progress on campaign level 6 holds two passive and two active
  // abilities (before the interface wakes).
  explicit Fixture(bool withInterface, bool abilities = false) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    Corvans::RegisterUITypes();
    Corvans::RegisterBattleTypes();  // the game settings name the battle's templates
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
    if (abilities) GiveAbilities();
    if (withInterface) {
      auto& bus = Plovex::Common::ToolBox::Signals();
      bus.Send(Corvans::SignalUIHideDialogUpgrades{});
      bus.Send(Corvans::SignalUIUpdateWavesProgress{3, 1, 10, 4});
      bus.Send(Corvans::SignalUIShowMessage(600, "Messages.NiceWork"));
    }
    for (int i = 0; i < 600; ++i)
      rt->Tick();
  }
  static void GiveAbilities() {
    using Corvans::Configs::AbilityType;
    auto& data = *Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>();
    data.GameState().Levels.assign(7, {true});
    data.GameState().CurrentLevel = 6;
    data.GameState().Money = 1000000;
    auto& owned = data.LevelState().AbilityIndexes;
    for (AbilityType t :
         {AbilityType::ATACK, AbilityType::GRENADE, AbilityType::HEALTH, AbilityType::AIR_STRIKE})
      owned.emplace_back(t);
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

// The game screen with the ability bar: the money bonus, two passive abilities and two active
// ones, both cooling down (their buttons' fills change every frame).
void BM_LevelInterfaceFrameWithAbilities(benchmark::State& state) {
  Fixture f(true, true);
  std::vector<Corvans::UI::UIItemAbility*> views;
  Engine::FindObjectsOfType(views);
  auto fire = [&views] {
    for (Corvans::UI::UIItemAbility* v : views)
      if (v->Ability() != nullptr && v->Ability()->IsActive && v->Timer() <= 0) v->OnClickActivate();
  };
  fire();
  for (int i = 0; i < 60; ++i)
    f.rt->Tick();
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 300 == 0) {  // the grenade's cool-down is 6 s: fire again before it ends
      state.PauseTiming();
      fire();
      state.ResumeTiming();
    }
    f.rt->Tick();
  }
}
BENCHMARK(BM_LevelInterfaceFrameWithAbilities)->Repetitions(5)->ReportAggregatesOnly(true);

// One offer of the improvements dialog drawn from the authored items on campaign level 6.
void BM_ImprovementsOffer(benchmark::State& state) {
  Fixture f(true, true);
  auto& data = *Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>();
  const auto& config = *Plovex::Common::ToolBox::Get<Corvans::Configs::ConfigMain>();
  for (auto _ : state) {
    Corvans::UI::WeightChancesAbilitiesAlgorithm algorithm(data, config);
    benchmark::DoNotOptimize(algorithm.GenerateItems());
  }
}
BENCHMARK(BM_ImprovementsOffer)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening a dialog (its object shown, the offer drawn or the rows priced, the cards or rows
// and their ability icons filled in), one frame of it, and closing it again.
void OpenAndClose(benchmark::State& state, bool improvements) {
  Fixture f(true, true);
  auto& bus = Plovex::Common::ToolBox::Signals();
  for (auto _ : state) {
    if (improvements) {
      bus.Send(Corvans::SignalUIShowDialogImprovements{});
      f.rt->Tick();
      bus.Send(Corvans::SignalUIHideDialogImprovements{});
    } else {
      bus.Send(Corvans::SignalUIShowDialogUpgrades{});
      f.rt->Tick();
    }
    bus.Send(Corvans::SignalUIHideDialogUpgrades{});
  }
}
void BM_ImprovementsDialogOpenFrameClose(benchmark::State& state) {
  OpenAndClose(state, true);
}
void BM_UpgradesDialogOpenFrameClose(benchmark::State& state) {
  OpenAndClose(state, false);
}
BENCHMARK(BM_ImprovementsDialogOpenFrameClose)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpgradesDialogOpenFrameClose)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
