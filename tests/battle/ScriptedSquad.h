#pragma once
// A player for whole levels, through the game's own input: it taps through the level's
// dialogs as a player would (the intro's go button, a free improvement, the affordable squad
// upgrades, the base reward), steers the joystick along each base's road into the base and
// stands still there until the base is taken, then walks on through the opened barrier.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/bases/EnemyBase.h"
#include "battle/bases/TrainingBase.h"
#include "battle/controllers/GameController.h"
#include "battle/squad/ControlGroup.h"
#include "battle/soldiers/EntitySoldier.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace BattleTests {

struct ScriptedSquad {
  Engine::Runtime& rt;
  int frames = 0;
  int upgradeTaps = 0;
  bool died = false;
  std::vector<std::string> log;  // the dialogs it went through, in order
  // Runs one frame instead of the runtime's Tick (a benchmark times it alone), and is called
  // after every frame (a window presents it).
  std::function<void()> tick;
  std::function<void()> afterFrame;
  // PlayLevel and PlayTutorial stop this many frames into the fight of base (or range)
  // stopInBase (none: -1).
  int stopInBase = -1;
  int stopAfter = 0;

  explicit ScriptedSquad(Engine::Runtime& runtime) : rt(runtime) {}

  template <class T>
  T& Get(const std::string& path) {
    Engine::SceneObject* o = rt.ActiveScene().Find(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (c == nullptr) throw std::runtime_error("no component at " + path);
    return *c;
  }

  Engine::SceneObject* UI(const std::string& path) {
    Engine::SceneObject* root = rt.ActiveScene().Find("LevelInterface");
    return root ? root->Find(path) : nullptr;
  }
  bool Shown(const std::string& path) {
    Engine::SceneObject* o = UI(path);
    return o != nullptr && o->ActiveInHierarchy();
  }
  bool Tap(const std::string& path) {
    Engine::SceneObject* o = UI(path);
    return o != nullptr && o->ActiveInHierarchy() && Engine::UI::UISystem::Current()->Events().TapObject(*o);
  }

  // Handles the dialog on screen, if any; true while one is open.
  bool Dialogs() {
    const std::string upgrades = "UpgradesScreen/DialogUpgrades/Panel/";
    if (Shown("LevelCompleteScreen/Panel")) return true;
    if (Shown("DeathScreen/Panel")) {
      died = true;
      return true;
    }
    if (!Shown("UpgradesScreen")) upgradeTaps = 0;
    // Each row once per showing, in the order the upgrades tutorial asks for them.
    static const char* kRows[] = {"UpgradeNumber", "UpgradeAttack", "UpgradeHealth"};
    while (Shown(upgrades + "ButtonContinue") && upgradeTaps < 3) {
      const std::string row = upgrades + kRows[upgradeTaps++] + "/Buy/ButtonBuyMoney";
      if (Tap(row)) {
        log.push_back(std::string("buy ") + kRows[upgradeTaps - 1]);
        return true;
      }
    }
    const std::pair<const char*, std::string> steps[] = {
        {"go", "LoadingScreen/Body/Panel/ButtonGo"},
        {"improvement", "ImprovementsScreen/DialogImprovements/Panel/Cards/Card0/ButtonGetFree"},
        {"improvements done", "ImprovementsScreen/DialogImprovements/Panel/ButtonContinue"},
        {"upgrades done", upgrades + "ButtonContinue"},
        {"base reward", "BaseRewardScreen/Panel/ButtonContinue"},
    };
    for (const auto& [what, path] : steps)
      if (Tap(path)) {
        log.push_back(what);
        return true;
      }
    for (const char* screen : {"LoadingScreen/Body", "ImprovementsScreen", "UpgradesScreen", "BaseRewardScreen",
                               "SkinProgressDialog", "PauseDialog"})
      if (Shown(screen)) return true;
    return false;
  }

  Corvans::Controllers::GameController& Controller() {
    return Get<Corvans::Controllers::GameController>("GameController");
  }
  Corvans::Controllers::ControlGroup& Squad() {
    return Get<Corvans::Controllers::ControlGroup>("[SCENE]/ControlGroup");
  }
  Engine::Vector3 At() { return Squad().GetTransform().Position(); }

  void Frame(Engine::Vector2 stick) {
    Engine::Input::InjectAxes(stick);
    if (tick)
      tick();
    else
      rt.Tick();
    ++frames;
    if (afterFrame) afterFrame();
  }

  // Walks to `to` (x, z) with the stick; false when the frame budget ran out or a dialog
  // interrupted for too long.
  bool WalkTo(Engine::Vector3 to, int budget = 60 * 60) {
    for (int f = 0; f < budget; ++f) {
      if (Dialogs()) {
        Frame({0, 0});
        continue;
      }
      Engine::Vector3 d = to - At();
      d.y = 0;
      if (d.Magnitude() < 1.2f) return true;
      d = d.Normalized();
      Frame({d.x, d.z});
    }
    return false;
  }

  // Stands still until `done` holds (dialogs answered meanwhile).
  template <class Done>
  bool StandUntil(Done done, int budget = 60 * 240) {
    for (int f = 0; f < budget; ++f) {
      if (done()) return true;
      if (died) return false;
      Dialogs();
      Frame({0, 0});
    }
    return false;
  }

  // The points of road `index` of the running level, near to far.
  std::vector<Engine::Vector3> Road(size_t index) {
    std::vector<Engine::Vector3> points;
    Engine::SceneObject* roads = Controller().LevelRoot()->Find("Roads");
    if (roads == nullptr || index >= roads->ChildCount()) return points;
    Engine::SceneObject* road = roads->Child(index);
    for (size_t i = 0; i < road->ChildCount(); ++i) points.push_back(road->Child(i)->GetTransform().Position());
    std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.z < b.z; });
    return points;
  }

  Corvans::Controllers::EnemyBase& Base(size_t i) {
    return *dynamic_cast<Corvans::Controllers::EnemyBase*>(Controller().EnemyBases[i].Get());
  }

  // Plays the level from where the squad stands: every base not completed yet, in order.
  // Returns the number of bases it took.
  int PlayLevel() {
    int taken = 0;
    StandUntil([&] { return !Dialogs() && !Controller().EnemyBases.empty(); }, 60 * 30);
    for (size_t i = 0; i < Controller().EnemyBases.size(); ++i) {
      auto& base = Base(i);
      if (base.Completed()) continue;
      const Engine::Vector3 centre = base.GetTransform().Position();
      for (const Engine::Vector3& p : Road(i))
        if (p.z < centre.z - 18 && p.z > At().z && !WalkTo(p)) return taken;
      if (!WalkTo({centre.x, 0, centre.z - 20}) || !WalkTo({centre.x, 0, centre.z})) return taken;
      int fought = 0;
      const bool stop = static_cast<int>(i) == stopInBase;
      if (!StandUntil([&] { return base.Completed() || (stop && ++fought > stopAfter); })) return taken;
      if (stop) return taken;
      ++taken;
      // The reward dialog and the explosions, then on through the opened barrier.
      StandUntil([&] { return !Dialogs() && Shown("GameScreen"); }, 60 * 30);
      if (Shown("LevelCompleteScreen/Panel")) return taken;
      if (!WalkTo({centre.x, 0, centre.z + 12}) || !WalkTo({centre.x, 0, centre.z + 24})) return taken;
    }
    StandUntil([&] { return Shown("LevelCompleteScreen/Panel"); }, 60 * 20);
    return taken;
  }
  // The tutorial level: each shooting range in turn, the grenade button when the range asks
  // for it. Returns the number of ranges completed.
  int PlayTutorial() {
    int done = 0;
    StandUntil([&] { return !Dialogs() && Shown("GameScreen"); }, 60 * 30);
    Engine::SceneObject* enemies = Controller().LevelRoot()->Find("Enemies");
    for (size_t i = 0; enemies && i < enemies->ChildCount(); ++i) {
      auto* range = enemies->Child(i)->GetComponent<Corvans::Controllers::TrainingBase>();
      if (range == nullptr) continue;
      const Engine::Vector3 centre = range->GetTransform().Position();
      for (const Engine::Vector3& p : Road(i))
        if (p.z < centre.z - 9 && p.z > At().z && !WalkTo(p)) return done;
      if (!WalkTo({centre.x, 0, centre.z - 2})) return done;
      int fought = 0;
      const bool stop = static_cast<int>(i) == stopInBase;
      const bool ok = StandUntil([&] {
        if (Squad().StopAttack() && Tap("GameScreen/Abilities/Active/AbilityActive/Button")) log.push_back("grenade");
        return range->Complete() || (stop && ++fought > stopAfter);
      });
      if (!ok || stop) return done;
      ++done;
      if (i + 1 < enemies->ChildCount() && !WalkTo({centre.x, 0, centre.z + 12})) return done;
    }
    StandUntil([&] { return Shown("LevelCompleteScreen/Panel"); }, 60 * 20);
    return done;
  }
};


}  // namespace BattleTests
