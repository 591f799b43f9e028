/*
 * Runs queued layouts in a game runtime for a few frames and then tries paths across their
 * navigation meshes. For each one CheckNavigation writes a save that makes its level current,
 * loads the scene, collects what the game logs meanwhile, hands the layout's root to LayoutRun and
 * unloads the scene. LayoutRun takes the bases in child order, as a squad would, with the barriers
 * behind it switched off and each walk starting from the last respawn point found. The save goes
 * to a temporary data folder, which has to exist before the runtime and outlive it.
 */
#include "app/tools/AssetsNavigationCheck.h"

#include <stdlib.h>

#include <memory>
#include <mutex>
#include <system_error>

#include "battle/bases/EnemyBase.h"
#include "battle/bases/TrainingBase.h"
#include "battle/camera/RoadColoring.h"
#include "battle/squad/ControlGroup.h"
#include "battle/controllers/GameController.h"
#include "battle/soldiers/EntitySoldier.h"
#include "core/persistence/ToolSaver.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/Preferences.h"
#include "state/configs/GameSettings.h"
#include "state/data/DataGameState3.h"

namespace Corvans::App {

namespace {
namespace fs = std::filesystem;
using Engine::SceneObject;
using Engine::Vector3;

// A point counts as on the mesh within this distance across (an agent's radius and a little).
constexpr float kOnMeshDistance = 0.6f;
// GameSettings.SearchEnemyRange less a margin for the squad's spread.
constexpr float kDefenderReach = 12;
// Frames run after a layout opens: its bases are set up one frame after the scene, the squad
// moved to its respawn point one frame later.
constexpr int kSetUpFrames = 3;

// A data folder of the check's own, removed when it ends.
class TemporaryDataFolder {
 public:
  // mkdtemp replaces the X characters in place, so it needs a writable string, and the real path
  // is known only after the call. The data folder is switched before the preferences are reloaded,
  // so that they come from the new folder.
  TemporaryDataFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvans-assets-check-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw Engine::DataError("cannot make a temporary data folder under " +
                              fs::temp_directory_path().string());
    path_ = pattern;
    Platform::DataFolder::SetPath(path_);
    Platform::Preferences::Reload();
  }
  // Pending writes are flushed first, or they could still be landing in the folder while it is
  // removed. The error code keeps remove_all from throwing out of a destructor.
  ~TemporaryDataFolder() {
    Platform::DiskWriter::Flush();
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Lines the game logs while a layout is set up: errors, and the navigation's own warnings. Any
// thread may log (the bake's workers do).
class SetUpLog {
 public:
  SetUpLog() {
    // A warning containing "navigation:" is kept and other warnings are dropped, while errors are
    // kept whatever they say. The line is a view, so it is copied into lines_. The lock covers
    // capturing_ as well, because a worker may log while Start or Stop runs.
    sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view line) {
      const bool navigation = line.find("navigation:") != std::string_view::npos;
      if (level < Engine::LogLevel::Error && !(level == Engine::LogLevel::Warning && navigation)) return;
      std::lock_guard<std::mutex> lock(mutex_);
      if (capturing_) lines_.emplace_back(line);
    });
  }
  // The sink captures this, so it has to be removed before the mutex and the lines are destroyed.
  ~SetUpLog() { Engine::Log::RemoveSink(sink_); }
  void Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    capturing_ = true;
  }
  // Returns a copy. Lines logged from here until the next Start are ignored, so messages from the
  // unloading of a scene are not blamed on a layout.
  std::vector<std::string> Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    capturing_ = false;
    return lines_;
  }

 private:
  int sink_ = 0;
  std::mutex mutex_;
  bool capturing_ = false;
  std::vector<std::string> lines_;
};

// The order of the children is taken as the order in which the squad conquers the bases.
std::vector<const SceneObject*> Sites(const SceneObject& layout) {
  std::vector<const SceneObject*> sites;
  const SceneObject* enemies = layout.Find("Enemies");
  if (enemies == nullptr) return sites;
  for (size_t i = 0; i < enemies->ChildCount(); ++i) {
    const SceneObject* c = enemies->Child(i);
    if (c->ActiveSelf() && c->Name().rfind("TEMPLATE", 0) != 0) sites.push_back(c);
  }
  return sites;
}

// Where enemies of the base stand or walk: the defenders' places, every point of every wave
// path (the path's object and its children) and the boss's start and path.
std::vector<const SceneObject*> PathPoints(const SceneObject& site) {
  std::vector<const SceneObject*> points;
  // Accepts null, so that the result of a Find can be passed straight in and a base without that
  // part adds no points.
  auto children = [&](const SceneObject* parent) {
    if (parent)
      for (size_t i = 0; i < parent->ChildCount(); ++i)
        points.push_back(parent->Child(i));
  };
  children(site.Find("Static Soldiers"));
  if (const SceneObject* waves = site.Find("Waves"))
    for (size_t w = 0; w < waves->ChildCount(); ++w) {
      const SceneObject* wave = waves->Child(w);
      for (size_t p = 0; p < wave->ChildCount(); ++p) {
        points.push_back(wave->Child(p));
        children(wave->Child(p));
      }
    }
  if (const SceneObject* boss = site.Find("Boss Settings")) {
    if (const SceneObject* start = boss->Find("Start Point")) points.push_back(start);
    children(boss->Find("Boss Path"));
  }
  return points;
}

// Checks one layout that is already set up. It keeps references to the navigation, the queue entry
// and the report, so it must not outlive them.
class LayoutRun {
 public:
  LayoutRun(Engine::NavigationWorld& nav, const LayoutToRun& layout, AssetsReport& report)
      : nav_(nav), layout_(layout), report_(report) {}

  void Check(const SceneObject& root) {
    where_ = layout_.sceneFile + ": " + root.Path();
    if (!nav_.HasNavMesh()) {
      report_.Problem(where_, "no navigation mesh was baked for the layout");
      return;
    }
    const SceneObject* start = root.Find("RespawnPoint");
    if (start == nullptr) return;  // reported by the structure check
    std::vector<const SceneObject*> sites = Sites(root);
    // Runs parallel to sites: a base without a barrier or without an obstacle on it gets a null
    // entry, so that index k means the same base in both.
    std::vector<Engine::NavMeshObstacle*> barriers;
    for (const SceneObject* site : sites) {
      const SceneObject* barrier = site->Find("BaseStopper");
      barriers.push_back(barrier ? barrier->GetComponent<Engine::NavMeshObstacle>() : nullptr);
    }
    Vector3 from = start->GetTransform().Position();
    std::string fromName = "the level's RespawnPoint";
    // For k = 1 of three bases, barrier 0 is off and barriers 1 and 2 are on. A base's own barrier
    // stays on during its check, since it must close the way to what lies beyond.
    for (size_t k = 0; k < sites.size(); ++k) {
      // The bases before this one are taken: their barriers are gone.
      for (size_t j = 0; j < barriers.size(); ++j)
        if (barriers[j]) barriers[j]->SetEnabled(j >= k);
      // The barriers have just been switched, and the mesh has to take in the change before
      // CheckBase asks for paths or whether a barrier is carved.
      nav_.Settle();
      CheckBase(*sites[k], barriers[k], from, fromName);
      // The next walk starts beyond this base. If the base has no RespawnPoint, the previous start
      // is kept and the next base is tried from there.
      if (const SceneObject* respawn = sites[k]->Find("RespawnPoint")) {
        from = respawn->GetTransform().Position();
        fromName = "the RespawnPoint of " + sites[k]->Name();
      }
    }
  }

 private:
  bool Reaches(const Vector3& from, const Vector3& to) const {
    return nav_.CalculatePath(from, to, corners_);
  }

  void CheckBase(const SceneObject& site, const Engine::NavMeshObstacle* barrier, const Vector3& from,
                 const std::string& fromName) {
    const std::string at = layout_.sceneFile + ": " + site.Path();
    const Vector3 centre = site.GetTransform().Position();
    // The later tests start from the middle of the base, so when the middle cannot be reached one
    // problem is reported instead of one for each point.
    if (!Reaches(from, centre)) {
      report_.Problem(at, "the base is not reachable on the navigation mesh from " + fromName);
      return;
    }
    if (barrier != nullptr && !barrier->IsCarving())
      report_.Problem(at + "/BaseStopper", "the barrier is not carved into the navigation mesh");
    const SceneObject* respawn = site.Find("RespawnPoint");
    // Here a path is the fault: with the barrier carved, the RespawnPoint behind it must be out of
    // reach. A barrier that is not carved is left out, as it has just been reported.
    if (barrier != nullptr && barrier->IsCarving() && respawn != nullptr &&
        Reaches(centre, respawn->GetTransform().Position()))
      report_.Problem(at + "/BaseStopper",
                      "the barrier leaves the way on open: the base's RespawnPoint is reachable past it");
    CheckEnemyBase(site, at);
    std::vector<const SceneObject*> points = PathPoints(site);
    // The defenders stand where their places were (the base consumed the markers).
    if (const auto* base = site.GetComponent<Controllers::EnemyBase>())
      for (const auto& r : base->StaticEnemies())
        if (const auto* s = r.Get()) points.push_back(&s->Owner());
    // A point off the mesh by more than kOnMeshDistance is reported for that alone; the path from
    // the middle is tried only for points on the mesh, so each point gives at most one problem.
    for (const SceneObject* point : points) {
      Vector3 hit;
      const Vector3 p = point->GetTransform().Position();
      if (!nav_.SamplePosition(p, kOnMeshDistance, hit))
        report_.Problem(layout_.sceneFile + ": " + point->Path(), "the point is not on the navigation mesh");
      else if (!Reaches(centre, p))
        report_.Problem(layout_.sceneFile + ": " + point->Path(),
                        "the point is not reachable from the middle of its base");
    }
  }

  // What the base component reads: its parents and barrier, a path in every wave, and
  // defenders that a squad standing in the middle of the base reaches.
  void CheckEnemyBase(const SceneObject& site, const std::string& at) {
    const auto* base = site.GetComponent<Controllers::EnemyBase>();
    if (base == nullptr) {
      // A TrainingBase is accepted in place of an EnemyBase, but it has none of the fields read
      // below, so the check ends here either way.
      if (site.GetComponent<Controllers::TrainingBase>() == nullptr)
        report_.Problem(at, "the base site has no EnemyBase component");
      return;
    }
    if (!base->SoldierParent) report_.Problem(at, "EnemyBase.SoldierParent is not set");
    if (!base->StaticSoldierParent) report_.Problem(at, "EnemyBase.StaticSoldierParent is not set");
    if (!base->BaseStopper) report_.Problem(at, "EnemyBase.BaseStopper is not set: the way on never opens");
    if (!base->RetreatRoad) report_.Problem(at, "EnemyBase.RetreatRoad is not set");
    for (size_t w = 0; w < base->PathWaves.size(); ++w) {
      const SceneObject* wave = base->PathWaves[w].Get();
      if (wave == nullptr)
        report_.Problem(at, "EnemyBase.PathWaves entry " + std::to_string(w) + " names no object");
      else if (wave->ChildCount() == 0)
        report_.Problem(layout_.sceneFile + ": " + wave->Path(), "the wave has no path: it would end at once");
    }
    // The distance is a straight line from the middle of the base, not a walked path: a defender
    // 12 units away passes and one at 12.5 is reported.
    const Vector3 centre = site.GetTransform().Position();
    for (const auto& r : base->StaticEnemies())
      if (const auto* s = r.Get(); s && Vector3::Distance(s->GetTransform().Position(), centre) > kDefenderReach)
        report_.Problem(layout_.sceneFile + ": " + s->Owner().Path(),
                        "the defender stands out of reach of a squad in the middle of the base");
  }

  Engine::NavigationWorld& nav_;
  const LayoutToRun& layout_;
  AssetsReport& report_;
  std::string where_;
  // Scratch space for the corners of a path. Just the yes or no of the search is used; the vector
  // is a member so that its memory can be reused, and mutable because Reaches is const.
  mutable std::vector<Vector3> corners_;
};

// For level 2 this saves three level entries, with Completed cleared on the last; for level 0 it
// saves a single uncompleted one. The flush puts the save on disk before the runtime loads the
// scene.
void WriteSave(const std::string& pathSaves, int level) {
  Data::DataGameState3 state;
  state.CurrentLevel = level;
  state.Levels.assign(static_cast<size_t>(level) + 1, Data::DataLevelPointState{true});
  state.Levels.back().Completed = false;
  Plovex::Common::ToolSaver::Instance().SaveToJson(pathSaves, state);
  Platform::DiskWriter::Flush();
}

// Gives null when the scene has no controller or the first one set up no level, and
// CheckNavigation reports both alike. The pointer is good until the scene is unloaded.
const SceneObject* RunningLayout(Engine::Runtime& rt) {
  std::vector<Controllers::GameController*> controllers;
  for (size_t i = 0; i < rt.ActiveScene().RootCount(); ++i)
    rt.ActiveScene().Root(i)->GetComponentsInChildren(controllers);
  return controllers.empty() ? nullptr : controllers.front()->LevelRoot();
}
}  // namespace

void CheckNavigation(const fs::path& assetsRoot, const std::vector<LayoutToRun>& layouts,
                     AssetsReport& report) {
  if (layouts.empty()) return;
  try {
    // Declared first so that it is destroyed last: the runtime and its systems are gone before the
    // folder is deleted.
    TemporaryDataFolder data;
    SetUpLog log;
    Engine::RuntimeOptions ro;
    ro.assetsRoot = assetsRoot;
    // A simulated clock with a step of a sixtieth of a second keeps the set-up independent of how
    // fast the machine is.
    ro.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    Engine::Runtime rt(std::move(ro));
    Engine::EngineSystems systems(rt);
    const auto settings = rt.Assets().Load<Configs::GameSettings>("configs/GameSettings.json");
    for (const LayoutToRun& layout : layouts) {
      const Engine::BuildEntry* entry = rt.Builds().ByName(layout.scene);
      if (entry == nullptr) continue;  // reported with the level order
      // The save has to be written before the scene loads, because it is what tells the game which
      // level to open.
      WriteSave(settings->PathSaves, layout.level);
      log.Start();
      // A scene that fails to load is reported without ending the run. The captured lines are
      // still reported and the layout is still looked for, and the next layout gets its turn.
      try {
        rt.LoadNow(*entry);
        for (int f = 0; f < kSetUpFrames; ++f)
          rt.Tick();
      } catch (const Engine::DataError& e) {
        report.Problem(layout.sceneFile, e.what());
      }
      const std::string where = layout.sceneFile + ", layout " + std::to_string(layout.layout) + " (level " +
                                std::to_string(layout.level) + ")";
      for (const std::string& line : log.Stop())
        report.Problem(where, "the game logged: " + line);
      if (const SceneObject* root = RunningLayout(rt))
        LayoutRun(systems.Navigation(), layout, report).Check(*root);
      else
        report.Problem(where, "the level controller set up no layout");
      // The unload is a request, and the Tick after it lets the runtime carry it out before the
      // next save and scene.
      rt.RequestUnload();
      rt.Tick();
    }
    rt.Shutdown();
  } catch (const Engine::DataError& e) {
    // Reached when the temporary folder, the runtime or the game settings fail; the remaining
    // layouts are then not walked.
    report.problems.push_back(e.what());
  }
}

}  // namespace Corvans::App
