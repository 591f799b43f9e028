/*
 * Loads the documents of an assets folder and gathers faults into an AssetsReport, carrying on
 * after a fault where it can. One Checker works in a fixed order: loading the files fills the
 * scene table, the build list and texts follow, and then the level orders and bosses are looked up
 * against them. Layout pointers passed between its methods point into the loaded scenes, which the
 * Checker owns. Checking the default level order also queues layouts, and these go to
 * CheckNavigation last, to be run and walked.
 */
#include "app/tools/AssetsCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/tools/AssetsNavigationCheck.h"
#include "battle/controllers/GameController.h"
#include "engine/data/DataError.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/Template.h"
#include "state/configs/ConfigBosses.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"

namespace Corvans::App {

namespace {
namespace fs = std::filesystem;
using Engine::SceneObject;

using SceneRoots = std::vector<std::unique_ptr<SceneObject>>;

std::string LevelName(const std::string& order, int i, const Configs::ConfigLevel* level) {
  return order + ", level " + std::to_string(i) + (level ? " (" + level->MissionName + ")" : "");
}

// Every JSON file under the root, as paths relative to it, in a stable order.
std::vector<std::string> JsonFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".json")
      files.push_back(fs::relative(e.path(), root).generic_string());
  // Directory iteration has no defined order; sorting makes two runs over the same folder load and
  // report in the same sequence.
  std::sort(files.begin(), files.end());
  return files;
}

// A base site: a direct child of the layout's "Enemies" (an authoring template is not one).
std::vector<const SceneObject*> BaseSites(const SceneObject& layout) {
  std::vector<const SceneObject*> sites;
  const SceneObject* enemies = layout.Find("Enemies");
  if (enemies == nullptr) return sites;
  for (size_t i = 0; i < enemies->ChildCount(); ++i) {
    const SceneObject* c = enemies->Child(i);
    // rfind with position 0 is a prefix test, so "TEMPLATE base" is left out and "Base TEMPLATE"
    // is kept. Child order is preserved, and CheckBosses relies on it when it takes the last site
    // as the boss's base.
    if (c->ActiveSelf() && c->Name().rfind("TEMPLATE", 0) != 0) sites.push_back(c);
  }
  return sites;
}

class Checker {
 public:
  // The database is given the address of errors_, so the list must live as long as db_ may write
  // to it. Run moves what has gathered there into the report.
  Checker(const fs::path& root, AssetsReport& report) : root_(root), db_(root), report_(report) {
    db_.CollectErrors(&errors_);
  }

  // The order matters. CheckBuild looks up scenes_, which LoadEveryFile fills, and
  // CheckConfiguration needs build_, terms_ and scenes_ together. The collected errors are copied
  // after the configuration has loaded, so that references broken there are included.
  // CheckNavigation comes last because CheckOrder fills layouts_.
  void Run() {
    LoadEveryFile();
    CheckBuild();
    LoadTexts();
    CheckConfiguration();
    for (const std::string& e : errors_)
      report_.problems.push_back(e);
    errors_.clear();
    CheckNavigation(root_, layouts_, report_);
  }

 private:
  // ---- files -----------------------------------------------------------------------------------

  void LoadEveryFile() {
    for (const std::string& file : JsonFiles(root_)) {
      // The try block is inside the loop, so a file that fails to load costs one problem and the
      // files after it are still checked.
      try {
        Engine::Json doc = db_.ReadJson(file);
        if (!doc.is_object()) continue;
        // The kind of a document is told from its top-level keys, not from its folder or name.
        // Scenes are kept in scenes_ for the later checks; for templates and typed assets the load
        // itself is the check.
        if (doc.contains("objects"))
          scenes_[file] = Engine::SceneReader(db_, &errors_).ReadScene(doc, file);
        else if (doc.contains("object"))
          db_.LoadTemplate(file);
        else if (doc.contains("type"))
          db_.Load(file);
        // Other documents (the build list, texts, settings) are read by their own code.
      } catch (const Engine::DataError& e) {
        report_.problems.push_back(e.what());
      }
    }
  }

  void CheckBuild() {
    try {
      build_ = Engine::BuildList::Load(db_, "build.json");
    } catch (const Engine::DataError& e) {
      report_.problems.push_back(e.what());
      return;
    }
    // The build list and the scene files are compared both ways. An entry whose file did not load
    // as a scene is a problem, while a loaded scene that no entry names is just a note, which
    // leaves the exit code alone.
    std::set<std::string> built;
    for (size_t i = 0; i < build_.Count(); ++i) {
      const Engine::BuildEntry* entry = build_.ByIndex(static_cast<int>(i));
      built.insert(entry->file);
      if (!scenes_.count(entry->file))
        report_.Problem("build.json", "scene " + entry->name + " names " + entry->file +
                                          ", which is not a scene that loads");
    }
    for (const auto& [file, roots] : scenes_)
      if (!built.count(file)) report_.Note(file, "a scene that is not in the build list");
  }

  void LoadTexts() {
    try {
      // If this document cannot be read or has no "terms" object, terms_ stays empty and
      // CheckOrder then reports the mission name of every level that is set.
      Engine::Json texts = db_.ReadJson("texts/Localization.json");
      if (texts.contains("terms") && texts["terms"].is_object())
        for (auto it = texts["terms"].begin(); it != texts["terms"].end(); ++it)
          terms_.insert(it.key());
    } catch (const Engine::DataError& e) {
      report_.problems.push_back(e.what());
    }
  }

  // ---- configuration and level orders -----------------------------------------------------------

  void CheckConfiguration() {
    // If the main configuration does not load, no level order is checked and layouts_ stays empty,
    // so CheckNavigation returns at once.
    std::shared_ptr<Configs::ConfigMain> main;
    try {
      main = db_.Load<Configs::ConfigMain>("configs/ConfigMain.json");
    } catch (const Engine::DataError& e) {
      report_.problems.push_back(e.what());
      return;
    }
    const std::string file = "configs/ConfigMain.json";
    // The default order passes true and so has its layouts run on the navigation mesh. Variant B
    // passes false: its layouts get the structure checks, and are run only if the default order
    // uses them too.
    if (!main->LevelsDefault)
      report_.Problem(file, "has no default level order (LevelsDefault)");
    else
      CheckOrder("LevelsDefault", *main->LevelsDefault, true);
    if (!main->LevelsVariantB)
      report_.Problem(file, "has no level order for variant B (LevelsVariantB)");
    else
      CheckOrder("LevelsVariantB", *main->LevelsVariantB, false);
    if (!main->ConfigBosses) {
      report_.Problem(file, "has no boss series (ConfigBosses)");
      return;
    }
    // A missing order gives null here and is skipped, since it has been reported above. The bosses
    // are checked against each order that is present, so a boss has to fit both.
    for (const auto* order : {main->LevelsDefault.Get(), main->LevelsVariantB.Get()})
      if (order != nullptr)
        CheckBosses(*main->ConfigBosses, *order,
                    order == main->LevelsDefault.Get() ? "LevelsDefault" : "LevelsVariantB");
  }

  // Checks one level order entry by entry. A missing text does not stop the checks of a level, but
  // an unset entry or a scene outside the build does.
  void CheckOrder(const std::string& name, const Configs::ConfigCommonLevels& order, bool runLayouts) {
    const std::string file = order.Path();
    for (int i = 0; i < order.Count(); ++i) {
      const Configs::ConfigLevel* level = order.At(i);
      const std::string what = LevelName(name, i, level);
      if (level == nullptr) {
        report_.Problem(file, what + " is not set");
        continue;
      }
      if (!terms_.count(level->MissionName))
        report_.Problem(level->Path(), what + ": the mission name " + level->MissionName +
                                           " has no text in texts/Localization.json");
      // This check has to come before the layout checks: both of them dereference the build entry
      // found for the same scene name without testing it again.
      if (build_.ByName(level->SceneName) == nullptr) {
        report_.Problem(level->Path(), what + ": the scene " + level->SceneName + " is not in the build");
        continue;
      }
      if (level->IsNormal())
        CheckLevelLayout(what, i, *level, runLayouts);
      else
        CheckBonusLayout(what, *level);
    }
  }

  // The scene's level controller's list of layouts, or null.
  const SceneObject* Layout(const std::string& sceneFile, int index, std::string& fault) {
    // Returns null with the reason in fault, or the layout with fault untouched. The caller adds
    // the level's name to the reason, or drops it as CheckBosses does.
    auto it = scenes_.find(sceneFile);
    if (it == scenes_.end()) {
      fault = "its scene " + sceneFile + " does not load";
      return nullptr;
    }
    std::vector<Controllers::GameController*> controllers;
    for (const auto& root : it->second)
      root->GetComponentsInChildren(controllers, true);
    if (controllers.empty()) {
      fault = "its scene " + sceneFile + " has no GameController";
      return nullptr;
    }
    // The first controller found decides. With 3 layouts the indexes 0 to 2 are valid; 3, -1 and
    // an entry that is listed but empty all give the same fault. The range is tested before the
    // cast to size_t, which would turn -1 into a huge index.
    const auto& layouts = controllers.front()->Levels;
    if (index < 0 || index >= static_cast<int>(layouts.size()) ||
        layouts[static_cast<size_t>(index)].Get() == nullptr) {
      fault = "its layout index " + std::to_string(index) + " is missing from " + sceneFile +
              " (its GameController lists " + std::to_string(layouts.size()) + " layouts)";
      return nullptr;
    }
    return layouts[static_cast<size_t>(index)].Get();
  }

  void CheckLevelLayout(const std::string& what, int i, const Configs::ConfigLevel& level, bool runLayouts) {
    const std::string sceneFile = build_.ByName(level.SceneName)->file;
    std::string fault;
    const SceneObject* layout = Layout(sceneFile, level.LevelIndexOnScene, fault);
    if (layout == nullptr) {
      report_.Problem(level.Path(), what + ": " + fault);
      return;
    }
    // Rewards are matched to bases by number alone, so a layout with 4 active sites needs exactly
    // 4 rewards. Deactivating a site therefore also calls for one reward less.
    const auto sites = BaseSites(*layout);
    // The tutorial's shooting ranges take no enemy rewards.
    if (i > 0 && level.EnemyRewards.size() != sites.size())
      report_.Problem(level.Path(), what + ": " + std::to_string(level.EnemyRewards.size()) +
                                        " enemy rewards for the " + std::to_string(sites.size()) +
                                        " bases of " + sceneFile + ": " + layout->Path());
    // Several levels may play the same layout, so the scene file and index together form a key and
    // the structure is reported once. The queue has a set of its own because being checked does
    // not imply being queued.
    const auto key = std::make_pair(sceneFile, level.LevelIndexOnScene);
    if (checkedLayouts_.insert(key).second) CheckLayoutStructure(sceneFile, *layout);
    // The level number stored with the layout is that of the first level that plays it; the
    // navigation check saves it as the current level.
    if (runLayouts && queuedLayouts_.insert(key).second)
      layouts_.push_back({level.SceneName, sceneFile, level.LevelIndexOnScene, i});
  }

  // A bonus level's layout and the parts its mission looks up in it.
  void CheckBonusLayout(const std::string& what, const Configs::ConfigLevel& level) {
    const std::string sceneFile = build_.ByName(level.SceneName)->file;
    auto it = scenes_.find(sceneFile);
    const SceneObject* root = nullptr;
    if (it != scenes_.end())
      for (const auto& r : it->second)
        if (r->Name() == "[SCENE]") root = r.get();
    if (root == nullptr) {
      report_.Problem(level.Path(), what + ": its scene " + sceneFile + " has no [SCENE]");
      return;
    }
    // The index counts just the children whose names begin with "Level", active or not. With
    // children "Level 1", "Light" and "Level 2", index 1 means "Level 2".
    std::vector<const SceneObject*> layouts;
    for (size_t c = 0; c < root->ChildCount(); ++c)
      if (root->Child(c)->Name().rfind("Level", 0) == 0) layouts.push_back(root->Child(c));
    if (level.LevelIndexOnScene < 0 || level.LevelIndexOnScene >= static_cast<int>(layouts.size())) {
      report_.Problem(level.Path(), what + ": its layout index " + std::to_string(level.LevelIndexOnScene) +
                                        " is missing from " + sceneFile + " (its [SCENE] holds " +
                                        std::to_string(layouts.size()) + " layouts)");
      return;
    }
    const SceneObject& layout = *layouts[static_cast<size_t>(level.LevelIndexOnScene)];
    // NIGHT levels need one set of parts and the other bonus levels another. The Helicopter is
    // looked up in [SCENE] itself, because it is not among the parts of a single layout.
    const bool night = level.LevelType == Configs::LevelType::NIGHT;
    const std::vector<const char*> parts = night ? std::vector<const char*>{"PreviewMovingPath", "Soldiers", "Jails", "FinishZone"}
                                                 : std::vector<const char*>{"Enemies", "PreviewStartPoint", "StartPoint"};
    for (const char* part : parts)
      if (layout.Find(part) == nullptr)
        report_.Problem(sceneFile + ": " + layout.Path(), std::string("the layout has no ") + part);
    if (!night && root->Find("Helicopter") == nullptr) report_.Problem(sceneFile, "[SCENE] has no Helicopter");
  }

  void CheckLayoutStructure(const std::string& sceneFile, const SceneObject& layout) {
    const std::string where = sceneFile + ": " + layout.Path();
    if (layout.Find("RespawnPoint") == nullptr) report_.Problem(where, "the layout has no RespawnPoint");
    if (layout.Find("Enemies") == nullptr) report_.Problem(where, "the layout has no Enemies");
    // A layout without "Enemies" gives no sites, so it is reported once above and this loop does
    // nothing.
    for (const SceneObject* site : BaseSites(layout)) {
      const std::string at = sceneFile + ": " + site->Path();
      if (site->Find("RespawnPoint") == nullptr)
        report_.Problem(at, "the base has no RespawnPoint beyond its barrier");
      const SceneObject* barrier = site->Find("BaseStopper");
      if (barrier == nullptr) {
        report_.Problem(at, "the base has no barrier (BaseStopper)");
        continue;
      }
      // An obstacle counts only if it is enabled and its own object is active. It closes the way
      // for path finding, while the collider below closes it for bodies, so a barrier needs both
      // and each is reported separately.
      const auto* obstacle = barrier->GetComponent<Engine::NavMeshObstacle>();
      if (obstacle == nullptr || !obstacle->Enabled() || !barrier->ActiveSelf())
        report_.Problem(at + "/BaseStopper",
                        "the barrier has no carved obstacle (an enabled NavMeshObstacle)");
      const auto* collider = barrier->GetComponent<Engine::Collider>();
      if (collider == nullptr || collider->IsTrigger)
        report_.Problem(at + "/BaseStopper",
                        "the barrier has no solid collider: the squad would walk through it");
    }
  }

  // Follows each boss to its level in the given order, then to that level's layout and the last
  // base in it. A break in this chain ends the check of that boss and not of the others.
  void CheckBosses(const Configs::ConfigBosses& bosses, const Configs::ConfigCommonLevels& order,
                   const std::string& name) {
    for (const auto& boss : bosses.Bosses) {
      if (!boss) continue;  // the broken entry is reported where it is read
      const std::string where = boss->Path();
      const Configs::ConfigLevel* level = order.At(boss->Level);
      if (level == nullptr) {
        report_.Problem(where, "the boss's level " + std::to_string(boss->Level) + " is not in " + name);
        continue;
      }
      if (!level->IsNormal()) {
        report_.Problem(where, "the boss's level " + std::to_string(boss->Level) + " of " + name +
                                   " is not a normal level");
        continue;
      }
      const Engine::BuildEntry* entry = build_.ByName(level->SceneName);
      std::string fault;
      // When the scene has no build entry the layout is null too, so the next line leaves before
      // entry is dereferenced in the message further down.
      const SceneObject* layout = entry ? Layout(entry->file, level->LevelIndexOnScene, fault) : nullptr;
      if (layout == nullptr) continue;  // reported with the level
      const auto sites = BaseSites(*layout);
      // The empty test must come first, since back() on an empty vector is undefined.
      if (sites.empty() || sites.back()->Find("Boss Settings") == nullptr)
        report_.Problem(where, "the last base of its level " + std::to_string(boss->Level) + " in " + name +
                                   " (" + entry->file + ": " + layout->Path() + ") has no Boss Settings");
    }
  }

  fs::path root_;
  Engine::AssetDatabase db_;
  AssetsReport& report_;
  std::vector<std::string> errors_;
  // Root objects by scene path relative to the assets folder. They must stay loaded while the
  // checks run, because sites and layouts are passed around as plain pointers into them.
  std::map<std::string, SceneRoots> scenes_;
  Engine::BuildList build_;
  std::set<std::string> terms_;
  // Pairs of scene file and layout index whose structure has been checked.
  std::set<std::pair<std::string, int>> checkedLayouts_;
  std::set<std::pair<std::string, int>> queuedLayouts_;
  // Layouts to run, in the order in which the default levels first use them.
  std::vector<LayoutToRun> layouts_;
};
}  // namespace

// The Checker holds a reference to report and is a temporary, gone at the end of its statement, so
// nothing refers to report when it is returned.
AssetsReport CheckAssets(const std::filesystem::path& assetsRoot) {
  AssetsReport report;
  Checker(assetsRoot, report).Run();
  return report;
}

}  // namespace Corvans::App
