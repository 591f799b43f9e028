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
#include "app/replay/RecordedData.h"
#include "app/replay/RecordingHost.h"
#include "app/replay/ReplayHost.h"
#include "core/tools/PlovexLogger.h"
#include "engine/EngineSystems.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/debug/DebugDraw.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/ReplayClocks.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "engine/time/Application.h"
#include "engine/time/Clock.h"
#include "engine/time/Screen.h"
#include "platform/ads/AdMediationSettings.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/net/Network.h"
#include "platform/net/NetworkSettings.h"
#include "platform/remoteconfig/RemoteConfigSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/Preferences.h"
#include "platform/time/WallClock.h"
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
std::unique_ptr<GameWindow> OpenWindow(const Options& options, const Engine::Replay* replay,
                                       Plovex::Common::PlovexLogger& logger) {
  if (options.headless) return nullptr;
  std::string reason;
  // A replay shows the screen it was recorded on.
  const int width = replay ? replay->header.screenWidth : options.windowWidth;
  const int height = replay ? replay->header.screenHeight : options.windowHeight;
  std::unique_ptr<GameWindow> window = GameWindow::Open(width, height, reason);
  if (!window) logger.LogDebug(reason, ": running headless");
  return window;
}

// Reads --replay's file and makes the data folder it plays in. 0, or the exit code after one
// line saying why not.
int LoadReplay(const Options& options, Engine::Replay& replay, ReplayDataFolder& folder) {
  const Engine::ReplayReadResult read = Engine::ReadReplayFile(options.replay, Engine::Application::Version(), replay);
  if (!read.Ok()) {
    std::fprintf(stderr, "corvans: %s: %s\n", options.replay.c_str(), read.error.c_str());
    return 2;
  }
  std::string error;
  if (!folder.Prepare(options.dataDir, replay.header.files, error)) {
    std::fprintf(stderr, "corvans: %s\n", error.c_str());
    return 2;
  }
  Platform::DataFolder::SetPath(folder.Path());
  return 0;
}

// The clock of the run: a replay's, the recording one of a windowed recording, else the
// simulated one headless and the real one in the window.
std::unique_ptr<Engine::Clock> ClockFor(bool headless, const Engine::Replay* replay, Engine::ReplayWriter* writer) {
  if (replay && replay->header.clock == Engine::ReplayClockKind::Recorded)
    return std::make_unique<Engine::ReplayClock>(replay->frameMicros);
  if (replay) return std::make_unique<Engine::SimulatedClock>(1.0 / replay->header.framesPerSecond);
  if (headless) return std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
  if (writer) return std::make_unique<Engine::RecordingClock>(*writer);
  return std::make_unique<Engine::RealClock>();
}

// A run that must repeat sees dates that advance with its own clock from where it started
// (WallClock.h); the window's ordinary run sees the system's. Unpinned again at the end.
class WallClockPin {
 public:
  WallClockPin(bool repeatable, const Engine::Replay* replay) {
    if (replay)
      Platform::WallClock::Pin(replay->header.wallStartMicros, replay->header.utcOffsetSeconds);
    else if (repeatable)
      Platform::WallClock::Pin(Platform::WallClock::SystemUtcMicros(), Platform::WallClock::SystemUtcOffsetSeconds());
  }
  ~WallClockPin() { Platform::WallClock::Unpin(); }
  WallClockPin(const WallClockPin&) = delete;
  WallClockPin& operator=(const WallClockPin&) = delete;
};

// What a recording starts with, as the run is about to load its first scene.
Engine::ReplayHeader RecordingHeader(const Options& options, const Engine::BuildEntry& first, uint64_t seed,
                                     bool headless, Plovex::Common::PlovexLogger& logger) {
  Engine::ReplayHeader h;
  h.version = Engine::Application::Version();
  h.seed = seed;
  if (!options.scene.empty()) h.scene = first.name;
  h.screenWidth = Engine::Screen::Width();
  h.screenHeight = Engine::Screen::Height();
  h.clock = headless ? Engine::ReplayClockKind::Fixed : Engine::ReplayClockKind::Recorded;
  h.wallStartMicros = Platform::WallClock::UtcMicros();
  h.utcOffsetSeconds = Platform::WallClock::UtcOffsetSeconds();
  std::vector<std::string> warnings;
  h.files = DataFilesToRecord(Platform::DataFolder::Path(), warnings);
  for (const std::string& w : warnings) logger.LogWarning(w);
  return h;
}

// One line on how the replay went. False when it parted from its recording.
bool ReportReplay(const Options& options, const Engine::Replay& replay, const Engine::InputPlayer& player,
                  long long frames, uint64_t hash, Plovex::Common::PlovexLogger& logger) {
  char line[256];
  if (player.PartedAt() >= 0) {
    std::fprintf(stderr, "corvans: the replay of %s parted from its recording by frame %lld (state hash %016llx, recorded %016llx)\n",
                 options.replay.c_str(), player.PartedAt(), static_cast<unsigned long long>(player.PartedHash()),
                 static_cast<unsigned long long>(player.RecordedHash()));
    return false;
  }
  if (replay.Ended() && frames == replay.endFrame) {
    if (hash != replay.endHash) {
      std::fprintf(stderr, "corvans: the replay of %s ended in another state than its recording: state hash %016llx after %lld frames, recorded %016llx\n",
                   options.replay.c_str(), static_cast<unsigned long long>(hash), frames,
                   static_cast<unsigned long long>(replay.endHash));
      return false;
    }
    std::snprintf(line, sizeof line, "replay matched its recording: %lld frames, state hash %016llx", frames,
                  static_cast<unsigned long long>(hash));
  } else if (frames < replay.Frames()) {
    std::snprintf(line, sizeof line, "replay stopped after %lld of its %lld frames, state hash %016llx", frames,
                  replay.Frames(), static_cast<unsigned long long>(hash));
  } else {
    std::snprintf(line, sizeof line, "the recording was cut short (its run did not end): replayed its %lld frames, state hash %016llx",
                  frames, static_cast<unsigned long long>(hash));
  }
  logger.LogDebug(line);
  return true;
}
}  // namespace

std::string FindAssetsFolder(const std::string& requested) {
  if (!requested.empty()) return requested;
  if (const char* env = std::getenv("CORVANS_ASSETS"); env && *env) return env;
  return std::string(CORVANS_SOURCE_DIR) + "/assets";
}

int RunGame(const Options& options, FrameHost* driver) {
  Engine::Log::SetMinimumLevel(options.logLevel);
  Engine::Replay replayData;
  const Engine::Replay* replay = options.replay.empty() ? nullptr : &replayData;
  ReplayDataFolder replayFolder;  // removed after everything that writes to it
  if (replay) {
    if (int code = LoadReplay(options, replayData, replayFolder); code != 0) return code;
  } else if (!options.dataDir.empty()) {
    Platform::DataFolder::SetPath(options.dataDir);
  }
  // Before anything is played: a session whose progress cannot be kept must not start.
  try {
    Platform::DataFolder::Open();
  } catch (const Platform::DataFolderError& e) {
    std::fprintf(stderr, "corvans: %s\n", e.what());
    return 1;
  }
  // Outlives the runtime: its clock and its input listener write to it.
  std::unique_ptr<Engine::ReplayWriter> writer;
  if (!options.record.empty()) {
    writer = std::make_unique<Engine::ReplayWriter>(options.record);
    if (writer->Failed()) {
      std::fprintf(stderr, "corvans: no recording: %s\n", writer->Error().c_str());
      return 1;
    }
  }
  RegisterAppTypes();

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Plovex::Common::PlovexLogger logger("Runtime", false);
  // Before the runtime: whether there is a window decides the clock.
  std::unique_ptr<GameWindow> window = OpenWindow(options, replay, logger);
  const bool headless = window == nullptr;
  Engine::Application::SetHeadless(headless);
  // A run that must repeat (headless, recorded, replayed) lets nothing steer it that no
  // recording could hold: no answers of the network, no dates but its own, no other thread's
  // pace, no sound device's timing.
  const bool repeatable = headless || writer || replay;
  Platform::Network::SetOffline(repeatable);
  WallClockPin wallClock(repeatable, replay);
  if (replay) Engine::Screen::SetSize(replay->header.screenWidth, replay->header.screenHeight);

  Engine::RuntimeOptions ro;
  ro.assetsRoot = FindAssetsFolder(options.assetsDir);
  ro.seed = replay ? replay->header.seed : SeedFor(options, headless);
  ro.clock = ClockFor(headless, replay, writer.get());
  ro.deterministic = repeatable;
  const uint64_t seed = ro.seed;

  int exitCode = 0;
  std::unique_ptr<AnalyticsRun> analytics;  // outlives the runtime, whose scenes report to it
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;  // goes before the runtime
  try {
    rt = std::make_unique<Engine::Runtime>(std::move(ro));
    // The sound card only when there is a window: headless runs stay silent and deterministic.
    Engine::EngineSystems::Options so;
    so.deviceAudio = !headless;
    so.deterministicAudio = repeatable;
    systems = std::make_unique<Engine::EngineSystems>(*rt, std::move(so));
    if (window) {
      // The recording speaks for the device: the window's own input and size stay out.
      window->SetDeviceIgnored(replay != nullptr);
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
    const std::string scene = replay ? replay->header.scene : options.scene;
    const Engine::BuildEntry* first = scene.empty() ? rt->Builds().ByIndex(0) : rt->Builds().ByIndexOrName(scene);
    if (first == nullptr) {
      std::fprintf(stderr, "corvans: no scene '%s' in the build list\n", scene.empty() ? "0" : scene.c_str());
      return 2;
    }
    if (writer) {
      writer->Begin(RecordingHeader(options, *first, seed, headless, logger));
      systems->Input().SetListener(writer.get());
    }
    rt->LoadNow(*first);

    HeadlessHost headlessHost;
    HostChain host;
    host.Add(window ? static_cast<FrameHost*>(window.get()) : &headlessHost);
    std::unique_ptr<ReplayHost> replayHost = replay ? std::make_unique<ReplayHost>(*rt, *replay) : nullptr;
    std::unique_ptr<RecordingHost> recordingHost = writer ? std::make_unique<RecordingHost>(*rt, *writer) : nullptr;
    host.Add(replayHost.get());
    host.Add(driver);
    host.Add(recordingHost.get());
    long long frameLimit = options.frames;
    if (replay) frameLimit = frameLimit < 0 ? replay->Frames() : std::min(frameLimit, replay->Frames());
    LoopSettings loop{frameLimit, !headless, window ? window->VsyncRate() : 0, options.hashEvery};
    std::unique_ptr<FrameStats> stats = options.stats ? std::make_unique<FrameStats>() : nullptr;
    RunFrames(*rt, host, loop, interrupted, stats.get());
    systems->Input().SetListener(nullptr);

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
    if (writer) {
      writer->End(rt->FramesRun(), hash);
      if (!writer->Flush()) {
        std::fprintf(stderr, "corvans: the recording is incomplete: %s\n", writer->Error().c_str());
        exitCode = 1;
      }
    }
    // The scene's end saves the game, as when a scene is left.
    rt->Shutdown();
    Platform::Preferences::Save();
    if (!FlushSaves()) exitCode = 1;
    if (window) window->Detach();
    char line[160];
    std::snprintf(line, sizeof line, "stopped after %lld frames, state hash %016llx", rt->FramesRun(),
                  static_cast<unsigned long long>(hash));
    logger.LogDebug(line);
    if (replay && !ReportReplay(options, *replay, replayHost->Player(), rt->FramesRun(), hash, logger)) exitCode = 1;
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
