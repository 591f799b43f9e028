#include "app/GameRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/AppTypes.h"
#include "core/tools/PlovexLogger.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/EngineSystems.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "engine/time/Application.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "platform/net/NetworkSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace Corvans::App {

namespace {
std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

uint64_t SeedFor(const Options& o) {
  if (o.seed) return *o.seed;
  if (o.headless) return 0;
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void ApplySettings(Engine::Runtime& rt) {
  const std::string file = "settings/network.json";
  if (!std::filesystem::exists(rt.Assets().Root() / file)) return;
  rt.Assets().Load<Platform::NetworkSettings>(file)->Apply();
}
}  // namespace

std::string FindAssetsFolder(const std::string& requested) {
  if (!requested.empty()) return requested;
  if (const char* env = std::getenv("CORVANS_ASSETS"); env && *env) return env;
  return std::string(CORVANS_SOURCE_DIR) + "/assets";
}

int RunGame(const Options& options) {
  Engine::Log::SetMinimumLevel(options.logLevel);
  if (!options.dataDir.empty()) Platform::DataFolder::SetPath(options.dataDir);
  RegisterAppTypes();
  Engine::Application::SetHeadless(options.headless);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Plovex::Common::PlovexLogger logger("Runtime", false);
  Engine::RuntimeOptions ro;
  ro.assetsRoot = FindAssetsFolder(options.assetsDir);
  ro.seed = SeedFor(options);
  if (options.headless) ro.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
  else ro.clock = std::make_unique<Engine::RealClock>();

  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;  // goes before the runtime
  try {
    rt = std::make_unique<Engine::Runtime>(std::move(ro));
    systems = std::make_unique<Engine::EngineSystems>(*rt);
    ApplySettings(*rt);
    const Engine::BuildEntry* first =
        options.scene.empty() ? rt->Builds().ByIndex(0) : rt->Builds().ByIndexOrName(options.scene);
    if (first == nullptr) {
      std::fprintf(stderr, "corvans: no scene '%s' in the build list\n",
                   options.scene.empty() ? "0" : options.scene.c_str());
      return 2;
    }
    if (!options.headless) logger.LogDebug("no window yet: running the real-clock loop without one");
    rt->LoadNow(*first);

    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    std::vector<double> frameTimes;
    while (!interrupted && !Engine::Application::QuitRequested() &&
           (options.frames < 0 || rt->FramesRun() < options.frames)) {
      auto start = Clock::now();
      rt->Tick();
      if (options.stats) frameTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (!options.headless) {
        int fps = Engine::Application::TargetFrameRate() > 0 ? Engine::Application::TargetFrameRate() : 60;
        next += std::chrono::microseconds(1'000'000 / fps);
        auto now = Clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else next = now;  // fell behind: do not try to catch up in a burst
      }
    }
    uint64_t hash = Engine::RuntimeStateHash();
    rt->Shutdown();
    Platform::Preferences::Save();
    char line[160];
    std::snprintf(line, sizeof line, "stopped after %lld frames, state hash %016llx", rt->FramesRun(),
                  static_cast<unsigned long long>(hash));
    logger.LogDebug(line);
    if (options.stats && !frameTimes.empty()) {
      std::sort(frameTimes.begin(), frameTimes.end());
      auto pct = [&](double q) { return frameTimes[static_cast<size_t>(q * (frameTimes.size() - 1))]; };
      std::fprintf(stderr, "stats: frames %zu, frame time median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                   frameTimes.size(), pct(0.5), pct(0.99), frameTimes.back());
    }
  } catch (const Engine::DataError& e) {
    std::fprintf(stderr, "corvans: broken assets: %s\n", e.what());
    return 2;
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "corvans: %s\n", e.what());
    return 2;
  }
  return 0;
}

}  // namespace Corvans::App
