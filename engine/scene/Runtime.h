#pragma once
// The engine instance: scenes, the frame loop, time, routines, deferred work and assets.
// There is one per process (the game, a test, or a tool run); Runtime::Current() reaches it.
//
// Frame order (stable; game rules that defer by a frame rely on it; the lifecycle rules that
// go with it, by these phase numbers, are in engine/README.md):
//   1. time: the frame counter, the clock and game time advance (work done before the
//      first frame, such as loading the first scene, belongs to frame 0)
//   2. pending scene load: the old scene is torn down, the new one built, woken and enabled
//   3. main-thread queue: continuations posted by other threads
//   4. first-frame calls (Start)
//   5. input systems
//   6. physics systems (movers, trigger contacts)
//   7. Update
//   8. routines and timers
//   9. tween systems
//  10. LateUpdate
//  11. animation systems
//  12. deferred destroys (and destroys whose delay ran out)
//  13. render systems
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/FrameSystem.h"

namespace Engine {

class AssetDatabase;
class AsyncOperation;
class Clock;
class ComponentLifecycle;
class RoutineScheduler;
class Scene;

struct RuntimeOptions {
  std::filesystem::path assetsRoot;
  std::string buildListFile = "build.json";  // under assetsRoot; empty: no build list
  std::unique_ptr<Clock> clock;              // default: simulated 1/60 s frames
  uint64_t seed = 0;
  // The run must repeat exactly from its seed and inputs (headless, recorded and replayed
  // runs): what another thread does for the game is taken at a fixed frame, waited for if
  // need be, not whenever it happens to be ready. An asynchronous load's parse is done in the
  // frame after the request. Off for the interactive window, where no frame should wait.
  bool deterministic = true;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  AssetDatabase& Assets() { return *assets_; }
  ComponentLifecycle& Lifecycle() { return *lifecycle_; }
  RoutineScheduler& Routines() { return *routines_; }
  Clock& GetClock() { return *clock_; }
  const BuildList& Builds() const { return builds_; }
  BuildList& MutableBuilds() { return builds_; }

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }

  // Scene switches happen at the start of the next frame. A second request in the same
  // frame replaces the first (and says so in the log).
  bool RequestLoad(const BuildEntry& entry);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(const BuildEntry& entry);
  // Tears the active scene down, leaving an empty one.
  void RequestUnload();
  // Loads a scene now (start-up and tests). Throws DataError on broken data.
  void LoadNow(const BuildEntry& entry);
  // Builds a scene from a document in memory, now (tests and tools).
  void LoadDocumentNow(const Json& doc, const std::string& name, const std::string& file = "<memory>");

  // One frame, in the order documented above. Broken scene data throws DataError.
  void Tick();
  long long FramesRun() const { return framesRun_; }
  // True while game code runs: a frame, a scene load, a shutdown, a pause or focus call.
  // What is fed to the engine meanwhile comes from inside the simulation, not from a device.
  bool InSimulation() const { return busy_ > 0; }
  // Application quit: quit calls to every component, then every scene torn down.
  void Shutdown();
  bool IsShutDown() const { return shutDown_; }
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);

  void AddSystem(FramePhase phase, FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

 private:
  struct PendingLoad;

  void BeginFrameTime();
  void ProcessSceneLoad();
  void SwitchTo(const BuildEntry* entry, const Json* doc);
  void RunSystems(FramePhase phase);

  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<ComponentLifecycle> lifecycle_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  BuildList builds_;
  std::unique_ptr<PendingLoad> pendingSync_;
  std::vector<std::unique_ptr<PendingLoad>> pendingAsync_;
  std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
  long long framesRun_ = 0;
  bool firstFrame_ = true;
  double lastReal_ = 0;
  bool shutDown_ = false;
  bool deterministic_ = true;
  int busy_ = 0;
};

}  // namespace Engine
