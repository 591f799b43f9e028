// The hot paths of the core framework: a signal send, a registry lookup, a frame of many
// components, and timers and next-frame actions started and expired by the thousand.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "core/CoreTypes.h"
#include "core/registry/ToolBox.h"
#include "core/signals/IReceive.h"
#include "core/tools/Tools.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

namespace {
struct Hit {
  int Damage = 1;
  long long Shooter = 0;
};

struct Receiver : Plovex::Common::IReceive<Hit> {
  long long total = 0;
  void HandleSignal(const Hit& s) override { total += s.Damage; }
};

struct Service {
  int value = 1;
};

// One distinct type per registered service, as a level scene registers about thirty.
template <int N>
struct OtherService {
  int value = N;
};
template <int From, int... N>
void AddOtherServices(std::integer_sequence<int, N...>) {
  (Plovex::Common::ToolBox::Add(std::make_shared<OtherService<From + N>>()), ...);
}

void BM_SignalSendTo10Receivers(benchmark::State& state) {
  Plovex::Common::ToolSignals bus;
  Receiver receivers[10];
  for (auto& r : receivers) bus.Add(r);
  Hit hit{3, 42};
  for (auto _ : state) {
    bus.Send(hit);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(receivers[9].total);
}
BENCHMARK(BM_SignalSendTo10Receivers);

void BM_ToolBoxGet(benchmark::State& state) {
  Plovex::Common::ToolBox::Clear();
  AddOtherServices<0>(std::make_integer_sequence<int, 15>());
  Plovex::Common::ToolBox::Add(std::make_shared<Service>());
  AddOtherServices<15>(std::make_integer_sequence<int, 15>());
  if (Plovex::Common::ToolBox::Instance().Box().size() != 31)
    state.SkipWithError("the registry should hold 31");
  for (auto _ : state) benchmark::DoNotOptimize(Plovex::Common::ToolBox::Get<Service>());
}
BENCHMARK(BM_ToolBoxGet);

// A component whose Update does nothing: the cost is the frame loop's own.
class Idle : public Engine::Component {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};
// A component without per-frame calls: the frame loop never visits it.
class Passive : public Engine::Component {};

template <class C>
void BM_FrameOf10000Components(benchmark::State& state) {
  Engine::RuntimeOptions o;
  o.assetsRoot = std::filesystem::temp_directory_path();
  o.buildListFile.clear();
  auto rt = std::make_unique<Engine::Runtime>(std::move(o));
  rt->LoadDocumentNow(Engine::Json::parse(R"({"objects": []})"), "Bench");
  for (int i = 0; i < 100; ++i) {
    Engine::SceneObject* group = Engine::CreateObject("Group");
    for (int k = 0; k < 100; ++k) Engine::CreateObject("Item", group)->AddComponent<C>();
  }
  rt->Tick();
  for (auto _ : state) rt->Tick();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10000Components<Idle>)->Name("BM_FrameOf10000Components/EmptyUpdate");
BENCHMARK(BM_FrameOf10000Components<Passive>)->Name("BM_FrameOf10000Components/NoUpdate");
// Deferred actions as the battle starts them: 1000 per frame (a shot's delay, a stop
// smoothing, a pool return), all due on the next frame, so each iteration starts 1000 and one
// frame runs and finishes them. Items are actions: time per item is a start plus its expiry.
class Host : public Engine::Component {};

template <bool Timer>
void BM_DeferredActions(benchmark::State& state) {
  Engine::RuntimeOptions o;
  o.assetsRoot = std::filesystem::temp_directory_path();
  o.buildListFile.clear();
  auto rt = std::make_unique<Engine::Runtime>(std::move(o));
  rt->LoadDocumentNow(Engine::Json::parse(R"({"objects": []})"), "Bench");
  Host* host = Engine::CreateObject("Host")->AddComponent<Host>();
  long long fired = 0;
  Engine::Vector3 aim(1, 2, 3);
  auto startAll = [&] {
    for (int i = 0; i < 1000; ++i) {
      if constexpr (Timer)
        Plovex::Common::Tools::StartTimer(*host, 0.01f, [&fired, aim] { fired += aim.x > 0; });
      else
        Plovex::Common::Tools::NextFrame(*host, [&fired, aim] { fired += aim.x > 0; });
    }
  };
  startAll();  // warm-up: states and frames pooled
  rt->Tick();
  for (auto _ : state) {
    startAll();
    rt->Tick();
  }
  if (fired != 1000 * static_cast<long long>(state.iterations() + 1))
    state.SkipWithError("not every action ran");
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DeferredActions<true>)->Name("BM_StartTimer/1000PerFrame");
BENCHMARK(BM_DeferredActions<false>)->Name("BM_NextFrame/1000PerFrame");
}  // namespace
