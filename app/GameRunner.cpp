#include "app/GameRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/AppTypes.h"
#include "app/FrameLoop.h"
#include "app/FrameStats.h"
#include "app/GameWindow.h"
#include "core/tools/PlovexLogger.h"
#include "engine/EngineSystems.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/debug/DebugDraw.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "engine/time/Application.h"
#include "engine/time/Clock.h"
#include "platform/ads/AdMediationSettings.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/net/Network.h"
#include "platform/net/NetworkSettings.h"
#include "platform/remoteconfig/RemoteConfigSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/Preferences.h"
#include "services/analytics/Analytics.h"

namespace Corvans::App {

namespace {
std::atomic<bool> interrupted{false};

void OnSignal(int) {
  interrupted = true;
}

uint64_t SeedFor(const Options& o, bool headless) {
  if (o.seed) return *o.seed;
  if (headless) return 0;
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Authored settings the build ships with: the network reachability probe, the source of the
// remote configuration, where analytics events go and the ad mediation's key. Any file may
// be missing; then the defaults stand.
void ApplySettings(Engine::Runtime& rt) {
  const std::filesystem::path root = rt.Assets().Root();
  if (std::filesystem::exists(root / "settings/network.json"))
    rt.Assets().Load<Platform::NetworkSettings>("settings/network.json")->Apply();
  if (std::filesystem::exists(root / "settings/remote_config.json"))
    rt.Assets().Load<Platform::RemoteConfigSettings>("settings/remote_config.json")->Apply(root.string());
  if (std::filesystem::exists(root / "settings/analytics.json"))
    rt.Assets().Load<Platform::AnalyticsSettings>("settings/analytics.json")->Apply();
  if (std::filesystem::exists(root / "settings/ads.json"))
    rt.Assets().Load<Platform::AdMediationSettings>("settings/ads.json")->Apply();
}

// The debug layer's text to a file, or to stdout for "-". False, said on stderr, when it
// cannot be written.
bool WriteDebugDump(const std::string& path, const std::string& text) {
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "corvans: no debug dump written: cannot write '%s'\n", path.c_str());
  return false;
}

// Everything handed to the disk worker is on disk before the process ends. False (with one
// line saying so) when any save of the run failed; each failure was logged when it happened.
bool FlushSaves() {
  Platform::DiskWriter::Flush();
  size_t failed = Platform::DiskWriter::FailureCount();
  if (failed == 0) return true;
  std::fprintf(stderr, "corvans: %zu change(s) to the data folder %s failed (see the errors above); progress may be lost\n",
               failed, Platform::DataFolder::Path().c_str());
  return false;
}

// The analytics services for the length of a run: the game's events reach them from the
// first scene on, and what they queued is written before the process ends.
class AnalyticsRun {
 public:
  AnalyticsRun() : desktop(Platform::AnalyticsSettings::Applied(), Platform::DataFolder::Path()) {
    Controllers::Analytics::UseServices(&desktop.Services());
  }
  ~AnalyticsRun() { Controllers::Analytics::UseServices(nullptr); }

 private:
  Platform::DesktopAnalytics desktop;
};

// The headless runner's host: nothing around the frames.
class HeadlessHost final : public FrameHost {};

// The window, unless the game runs headless or there is no display to open one on.
std::unique_ptr<GameWindow> OpenWindow(const Options& options, Plovex::Common::PlovexLogger& logger) {
  if (options.headless) return nullptr;
  std::string reason;
  std::unique_ptr<GameWindow> window = GameWindow::Open(options.windowWidth, options.windowHeight, reason);
  if (!window) logger.LogDebug(reason, ": running headless");
  return window;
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
  // Before anything is played: a session whose progress cannot be kept must not start.
  try {
    Platform::DataFolder::Open();
  } catch (const Platform::DataFolderError& e) {
    std::fprintf(stderr, "corvans: %s\n", e.what());
    return 1;
  }
  RegisterAppTypes();

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Plovex::Common::PlovexLogger logger("Runtime", false);
  // Before the runtime: whether there is a window decides the clock.
  std::unique_ptr<GameWindow> window = OpenWindow(options, logger);
  const bool headless = window == nullptr;
  Engine::Application::SetHeadless(headless);
  // A headless run replays exactly from its seed, so no answer of the network may steer it.
  Platform::Network::SetOffline(headless);

  Engine::RuntimeOptions ro;
  ro.assetsRoot = FindAssetsFolder(options.assetsDir);
  ro.seed = SeedFor(options, headless);
  if (headless)
    ro.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
  else
    ro.clock = std::make_unique<Engine::RealClock>();

  int exitCode = 0;
  std::unique_ptr<AnalyticsRun> analytics;  // outlives the runtime, whose scenes report to it
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;  // goes before the runtime
  try {
    rt = std::make_unique<Engine::Runtime>(std::move(ro));
    // The sound card only when there is a window: headless runs stay silent and deterministic.
    Engine::EngineSystems::Options so;
    so.deviceAudio = !headless;
    systems = std::make_unique<Engine::EngineSystems>(*rt, std::move(so));
    if (window) {
      std::string error;
      if (!window->Attach(*rt, error)) {
        std::fprintf(stderr, "corvans: the GPU renderer cannot start: %s\n", error.c_str());
        return 1;
      }
      window->SetRenderScale(options.renderScale);
      logger.LogDebug(window->Description());
    }
    ApplySettings(*rt);
    analytics = std::make_unique<AnalyticsRun>();
    // Every sound recipe is synthesised now, on the audio worker, while the start-up scene
    // runs: scenes find their clips ready. Nothing is synthesised without a sound device.
    systems->Audio().PrepareFolder("sounds");
    systems->Debug().SetVisible(options.debugDraw);
    const Engine::BuildEntry* first =
        options.scene.empty() ? rt->Builds().ByIndex(0) : rt->Builds().ByIndexOrName(options.scene);
    if (first == nullptr) {
      std::fprintf(stderr, "corvans: no scene '%s' in the build list\n",
                   options.scene.empty() ? "0" : options.scene.c_str());
      return 2;
    }
    rt->LoadNow(*first);

    HeadlessHost headlessHost;
    FrameHost& host = window ? static_cast<FrameHost&>(*window) : headlessHost;
    LoopSettings loop{options.frames, !headless, window ? window->VsyncRate() : 0, options.hashEvery};
    std::unique_ptr<FrameStats> stats = options.stats ? std::make_unique<FrameStats>() : nullptr;
    RunFrames(*rt, host, loop, interrupted, stats.get());

    if (!options.screenshot.empty()) {
      std::string error;
      if (!window) {
        std::fprintf(stderr, "corvans: no screenshot written: running headless, nothing is drawn\n");
        exitCode = 1;
      } else if (!window->Screenshot(options.screenshot, error)) {
        std::fprintf(stderr, "corvans: no screenshot written: %s\n", error.c_str());
        exitCode = 1;
      }
    }
    if (!options.debugDump.empty() && !WriteDebugDump(options.debugDump, systems->Debug().Text()))
      exitCode = 1;
    uint64_t hash = Engine::RuntimeStateHash();
    // The scene's end saves the game, as when a scene is left.
    rt->Shutdown();
    Platform::Preferences::Save();
    if (!FlushSaves()) exitCode = 1;
    if (window) window->Detach();
    char line[160];
    std::snprintf(line, sizeof line, "stopped after %lld frames, state hash %016llx", rt->FramesRun(),
                  static_cast<unsigned long long>(hash));
    logger.LogDebug(line);
    if (stats && stats->Count() > 0) std::fprintf(stderr, "%s\n", stats->Line().c_str());
  } catch (const Engine::DataError& e) {
    std::fprintf(stderr, "corvans: broken assets: %s\n", e.what());
    return 2;
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "corvans: %s\n", e.what());
    return 2;
  }
  return exitCode;
}

}  // namespace Corvans::App
