// Analytics on the main thread and in the store: what one game event costs the frame that
// sends it (the session look-up, the common parameters, the consent gate, the four services'
// records and their queues), with and without a collector, and how fast the store's writer
// inserts. Allocations are counted on the calling thread.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

#include "bench/CountingAllocator.h"
#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/analytics/EventStore.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "services/analytics/Analytics.h"

namespace {
using BenchSupport::allocations;
using Corvans::Controllers::Analytics;

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("corvans-bench-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    Platform::DataFolder::SetPath(path);
    Platform::Preferences::Reload();
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// range(0): 1 to post to a collector as well (an address that refuses connections). Sent in a
// loop, events come far faster than the writer stores them, so most are dropped from the full
// queue ("store dropped"): the push costs the same either way.
void BM_EventOnTheMainThread(benchmark::State& state) {
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
  Folder folder;
  Platform::AnalyticsSettings settings;
  settings.MetricsApiKey = "35010959-4cb9-4b6b-b872-ea7584a95830";
  if (state.range(0)) settings.CollectorUrl = "http://127.0.0.1:9/events";
  {
    Platform::DesktopAnalytics desktop(settings, folder.path);
    desktop.Services().Metrics->Activate({settings.MetricsApiKey});
    Analytics::UseServices(&desktop.Services());
    Analytics::CommonContext ctx;
    ctx.LevelNumber = 12;
    ctx.Coins = 123456789;
    ctx.Gems = 40;
    ctx.SubLevelNumber = 2;
    for (int i = 0; i < 10000; ++i) Analytics::OnGameCompleteSublevel(ctx, false);  // every queue slot used once
    const uint64_t before = allocations;
    for (auto _ : state) Analytics::OnGameCompleteSublevel(ctx, true);
    state.counters["allocs/event"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
    state.counters["store dropped"] = static_cast<double>(desktop.Store().Dropped());
    Analytics::UseServices(nullptr);
  }
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
}
BENCHMARK(BM_EventOnTheMainThread)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Records pushed as fast as the main thread can and written by the worker until all are on
// disk: the sustained insert rate of the store.
void BM_StoreInsertRate(benchmark::State& state) {
  Folder folder;
  const std::string parameters =
      R"({"level_number":"12","coins":123456789,"gems":40,"session_id":3,"sublevel_number":"2",)"
      R"("event_timestamp":1798158573709,"is_restarted":false})";
  const int64_t perRound = 20000;
  Platform::EventStoreOptions o;
  o.File = folder.path / "analytics.db";
  o.QueueCapacity = static_cast<size_t>(perRound);
  Platform::EventStore store(o);
  int64_t rounds = 0;
  for (auto _ : state) {
    for (int64_t i = 0; i < perRound; ++i) store.Push({1798158573709 + i, 3, "metrics", "game_complete_sublevel", parameters});
    store.Flush();
    ++rounds;
  }
  state.SetItemsProcessed(rounds * perRound);
  state.counters["dropped"] = static_cast<double>(store.Dropped());
}
BENCHMARK(BM_StoreInsertRate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
}  // namespace
