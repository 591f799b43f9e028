/*
 * Owns the running engine's state: the active and persistent scenes, the clock, pending scene
 * loads and the registered frame systems. Each tick advances time, performs at most one queued
 * scene switch, then runs component calls, routines and system phases in a fixed order. Queued and
 * immediate loads meet in one switch routine, which builds the new objects, tears down the old
 * scene and wakes the new one. The persistent scene is left alone by switches and is torn down
 * only at shutdown.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneReader.h"
#include "engine/time/Application.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace Engine {

// One queued scene change. op and parsed are filled for asynchronous loads only; unloadOnly means
// switching to an empty scene, with entry unused.
struct Runtime::PendingLoad {
  BuildEntry entry;
  bool unloadOnly = false;
  std::shared_ptr<AsyncOperation> op;
  std::future<Json> parsed;
};

namespace {
Runtime* current = nullptr;

// Marks game code running for InSimulation(); nests (a load inside a frame).
class Busy {
 public:
  explicit Busy(int& count) : count_(count) { ++count_; }
  ~Busy() { --count_; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  int& count_;
};

// Applies the change to an object before its children, down the whole subtree.
void SetLive(SceneObject& o, Scene* scene, void (*apply)(SceneObject&, Scene*)) {
  apply(o, scene);
  for (size_t i = 0; i < o.ChildCount(); ++i) SetLive(*o.Child(i), scene, apply);
}
}  // namespace

// Members are initialised in declaration order, and lifecycle_ takes *routines_, so routines_ has
// to be declared first.
Runtime::Runtime(RuntimeOptions options)
    : assets_(std::make_unique<AssetDatabase>(options.assetsRoot)),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SimulatedClock>()),
      routines_(std::make_unique<RoutineScheduler>()),
      lifecycle_(std::make_unique<ComponentLifecycle>(*routines_)),
      active_(std::make_unique<Scene>("", -1, "")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, "")),
      deterministic_(options.deterministic) {
  CORVANS_ASSERT(current == nullptr, "only one engine runtime may exist at a time");
  // Read before the runtime becomes current: a broken build list throws from here.
  if (!options.buildListFile.empty()) builds_ = BuildList::Load(*assets_, options.buildListFile);
  current = this;
  active_->loaded_ = true;
  persistent_->loaded_ = true;
  // Numbering restarts only when no object is left from before; otherwise new ids could repeat
  // those of live objects.
  if (ObjectTable::LiveCount() == 0) ObjectTable::ResetInstanceIds();
  Time::state() = TimeState{};
  Random::InitState(options.seed);
  Application::ClearQuitRequest();
  MainThreadQueue::SetMainThread();
}

Runtime::~Runtime() {
  // Runs while current is still set, so quit and destroy callbacks can reach the runtime.
  Shutdown();
  current = nullptr;
}

Runtime* Runtime::Current() { return current; }

// Only records the request; the switch happens in ProcessSceneLoad on a later tick. A second
// request before then replaces the first.
bool Runtime::RequestLoad(const BuildEntry& entry) {
  if (pendingSync_) {
    Log::Warning("scene load of '" + pendingSync_->entry.name + "' replaced by '" + entry.name +
                 "' requested in the same frame");
  }
  pendingSync_ = std::make_unique<PendingLoad>();
  pendingSync_->entry = entry;
  return true;
}

std::shared_ptr<AsyncOperation> Runtime::RequestLoadAsync(const BuildEntry& entry) {
  auto pending = std::make_unique<PendingLoad>();
  pending->entry = entry;
  pending->op = std::make_shared<AsyncOperation>();
  AssetDatabase* assets = assets_.get();
  std::string file = entry.file;
  // Only reading and parsing run on the other thread; objects are built on the main thread in
  // SwitchTo. The file name is captured by value because entry may be gone before the task ends.
  pending->parsed = std::async(std::launch::async, [assets, file] { return assets->ReadJson(file); });
  auto op = pending->op;
  pendingAsync_.push_back(std::move(pending));
  return op;
}

void Runtime::RequestUnload() {
  pendingSync_ = std::make_unique<PendingLoad>();
  pendingSync_->unloadOnly = true;
}

// Switches inside the call instead of waiting for the next tick. The file is read first, so a read
// error leaves the current scene running.
void Runtime::LoadNow(const BuildEntry& entry) {
  Json doc = assets_->ReadJson(entry.file);
  SwitchTo(&entry, &doc);
}

void Runtime::LoadDocumentNow(const Json& doc, const std::string& name, const std::string& file) {
  BuildEntry entry{-1, name, file};
  SwitchTo(&entry, &doc);
}

// Null arguments switch to an unnamed empty scene with build index -1.
void Runtime::SwitchTo(const BuildEntry* entry, const Json* doc) {
  Busy busy(busy_);
  // Build first: broken data leaves the running scene untouched.
  std::vector<std::unique_ptr<SceneObject>> roots;
  if (doc) roots = SceneReader(*assets_).ReadScene(*doc, entry->file);

  std::unique_ptr<Scene> old = std::move(active_);
  // Objects created during teardown land here. It stands for the ending scene, so whatever
  // asks for the active scene while it ends (log lines, for one) gets that scene's name.
  active_ = std::make_unique<Scene>(old->Name(), old->BuildIndex(), old->Path());
  active_->loaded_ = true;
  lifecycle_->TeardownScene(*old);
  old->loaded_ = false;
  // Systems are told after the components are gone but while the Scene object still exists, so the
  // reference they receive is valid.
  for (auto& [phase, system] : systems_) system->OnSceneUnloaded(*old);
  lifecycle_->TeardownScene(*active_);  // whatever teardown callbacks created
  if (!old->Name().empty()) Log::Line(LogLevel::Debug, "scene '", old->Name(), "' unloaded");
  old.reset();

  active_ = std::make_unique<Scene>(entry ? entry->name : "", entry ? entry->index : -1, entry ? entry->file : "");
  active_->loaded_ = true;
  for (auto& root : roots) {
    SceneObject& r = *root;
    active_->roots_.push_back(std::move(root));
    // Every object gets its scene and live flag before AwakeScene below, so an Awake call can
    // already reach objects whose own Awake comes later.
    SetLive(r, active_.get(), [](SceneObject& o, Scene* s) {
      o.scene_ = s;
      o.live_ = true;
    });
    r.RefreshActiveInHierarchy();
  }
  // Set before the components wake, so Awake code already sees the new scene's load time.
  Time::state().levelLoadGameTime = Time::state().gameTime;
  if (entry) Log::Line(LogLevel::Debug, "scene '", entry->name, "' loaded");
  lifecycle_->AwakeScene(*active_);
  for (auto& [phase, system] : systems_) system->OnSceneLoaded(*active_);
}

void Runtime::BeginFrameTime() {
  TimeState& t = Time::state();
  ++t.frameCount;
  double real = clock_->BeginFrame();
  double dt;
  // There is no earlier reading to subtract, so the first frame reports a nominal step, while
  // gameTime and unscaledTime stay where they are.
  if (firstFrame_) {
    auto* sim = dynamic_cast<SimulatedClock*>(clock_.get());
    dt = sim ? sim->Step() : 1.0 / 60.0;
    firstFrame_ = false;
  } else {
    dt = real - lastReal_;
    if (dt < 0) dt = 0;
    // The cap applies before the scale. With a 0.5 s gap, a maximum of 0.1 and a time scale of 2,
    // gameTime advances by 0.2 and unscaledTime by 0.5.
    double scaled = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.gameTime += scaled;
    t.unscaledTime += dt;
  }
  lastReal_ = real;
  t.unscaledDeltaTime = dt;
  t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.realtimeSinceStartup = real;
}

void Runtime::ProcessSceneLoad() {
  if (pendingSync_) {
    // Taken out of the member first, so a load requested by callbacks during the switch is kept
    // for the next tick.
    std::unique_ptr<PendingLoad> p = std::move(pendingSync_);
    if (p->unloadOnly) {
      SwitchTo(nullptr, nullptr);
    } else {
      Json doc = assets_->ReadJson(p->entry.file);
      SwitchTo(&p->entry, &doc);
    }
    // One switch per tick: asynchronous loads wait while a synchronous request is served.
    return;
  }
  if (pendingAsync_.empty()) return;
  PendingLoad& p = *pendingAsync_.front();
  // Deterministic runs block until parsing ends, so the frame of the switch does not depend on
  // disk or thread speed. Other runs check again next tick.
  if (deterministic_)
    p.parsed.wait();
  else if (p.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  p.op->progress_ = 0.9f;
  // Loads are served in request order, so one held back here also holds back those queued behind
  // it.
  if (!p.op->allowSceneActivation) return;
  std::unique_ptr<PendingLoad> owned = std::move(pendingAsync_.front());
  pendingAsync_.erase(pendingAsync_.begin());
  Json doc;
  try {
    // get() rethrows an error from the reading thread. The operation is marked failed and done
    // first, so code waiting on it does not wait forever.
    doc = owned->parsed.get();
  } catch (...) {
    owned->op->failed_ = true;
    owned->op->done_ = true;
    throw;
  }
  SwitchTo(&owned->entry, &doc);
  owned->op->progress_ = 1.0f;
  owned->op->done_ = true;
}

void Runtime::RunSystems(FramePhase phase) {
  // Indexed with the size read again each pass, so a system registered from within OnFrame does
  // not break the loop.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].first == phase) systems_[i].second->OnFrame(phase);
}

void Runtime::Tick() {
  CORVANS_ASSERT(!shutDown_, "Tick after Shutdown");
  Busy busy(busy_);
  BeginFrameTime();
  // Comes before RunStarts and RunUpdates, so a scene loaded in this tick also gets its first
  // updates in it.
  ProcessSceneLoad();
  MainThreadQueue::Drain();
  lifecycle_->RunStarts();
  RunSystems(FramePhase::Input);
  RunSystems(FramePhase::Physics);
  lifecycle_->RunUpdates();
  routines_->ResumeReady();
  RunSystems(FramePhase::Tweens);
  lifecycle_->RunLateUpdates();
  RunSystems(FramePhase::Animation);
  // Objects due for destruction go before the render phase, after the update and animation steps
  // that may have queued them.
  lifecycle_->FlushDestroys();
  lifecycle_->CompactLists();
  RunSystems(FramePhase::Render);
  ++framesRun_;
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  // Set before any callback runs, so a nested Shutdown call returns at once.
  shutDown_ = true;
  Busy busy(busy_);
  auto quit = [](Component& c) { c.OnApplicationQuit(); };
  lifecycle_->Broadcast(*active_, quit);
  lifecycle_->Broadcast(*persistent_, quit);
  // The parsing tasks use assets_ through a plain pointer, so they must finish before the
  // runtime's members are destroyed. Their results are dropped.
  for (auto& p : pendingAsync_)
    if (p->parsed.valid()) p->parsed.wait();
  pendingAsync_.clear();
  pendingSync_.reset();
  lifecycle_->TeardownScene(*active_);
  lifecycle_->TeardownScene(*persistent_);
  for (auto& [phase, system] : systems_) system->OnSceneUnloaded(*active_);
  // Handles destruction requests still queued after both scenes are torn down.
  lifecycle_->FlushDestroys();
  routines_->StopEverything();
  // Continuations still queued belonged to objects that are gone.
  MainThreadQueue::Clear();
}

void Runtime::SetApplicationPaused(bool paused) {
  Busy busy(busy_);
  auto call = [paused](Component& c) { c.OnApplicationPause(paused); };
  lifecycle_->Broadcast(*active_, call);
  lifecycle_->Broadcast(*persistent_, call);
}

void Runtime::SetApplicationFocus(bool focused) {
  Busy busy(busy_);
  auto call = [focused](Component& c) { c.OnApplicationFocus(focused); };
  lifecycle_->Broadcast(*active_, call);
  lifecycle_->Broadcast(*persistent_, call);
}

// The pointer is stored without taking ownership, so a system must be removed before it is
// destroyed. Within a phase, systems run in registration order.
void Runtime::AddSystem(FramePhase phase, FrameSystem* system) { systems_.emplace_back(phase, system); }

void Runtime::RemoveSystem(FrameSystem* system) {
  // Drops the system from every phase it was registered for.
  std::erase_if(systems_, [system](const auto& e) { return e.second == system; });
}

}  // namespace Engine
