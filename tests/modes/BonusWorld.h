#pragma once
// The bonus missions' scenes over the game's assets: a saved game on the level, the scene
// loaded as the menu would, and a scripted player who steers through the joystick input.
#include <string>

#include "battle/soldiers/EntitySoldier.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "modes/night/GameControllerNight.h"
#include "state/controllers/DataHelper.h"
#include "tests/battle/BattleWorld.h"

namespace ModesTests {

// A save whose newest level is `level`, every earlier one completed.
inline std::string SaveOnLevel(int level, const std::string& extra = "") {
  std::string levels;
  for (int i = 0; i <= level; ++i) levels += std::string(i ? "," : "") + (i < level ? R"({"Completed": true})" : R"({"Completed": false})");
  return R"({"CurrentLevel": )" + std::to_string(level) + R"(, "Levels": [)" + levels + "]" + extra + "}";
}

struct BonusWorld : BattleTests::BattleWorld {
  BonusWorld() {
    for (const char* scene : {"Night_01", "Night_02", "Helicopter_01"})
      engine.Rt().MutableBuilds().Add(scene, std::string("scenes/") + scene + ".json");
  }
  std::string ActiveScene() { return engine.Rt().ActiveScene().Name(); }
  // Frames until `done` holds, at most `limit`; whether it did.
  template <class Pred>
  bool FramesUntil(Pred done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool Tap(const std::string& path) { return Engine::UI::UISystem::Current()->Events().TapObject(Find(path)); }
  bool Shown(const std::string& path) {
    Engine::SceneObject* o = engine.Rt().ActiveScene().Find(path);
    return o != nullptr && o->ActiveInHierarchy();
  }
  // Steers `walker` to `target` (x and z) through the joystick, frame by frame.
  bool SteerTo(Engine::SceneObject& walker, Engine::Vector3 target, float within = 0.6f, int limit = 1500) {
    Engine::Ref<Engine::SceneObject> ref(&walker);
    const bool arrived = FramesUntil(
        [&] {
          Engine::SceneObject* w = ref.Get();
          if (w == nullptr) return true;
          Engine::Vector3 d = target - w->GetTransform().Position();
          d.y = 0;
          if (d.Magnitude() < within) return true;
          d = d * (1.0f / d.Magnitude());
          Engine::Input::InjectAxes({d.x, d.z});
          return false;
        },
        limit);
    Engine::Input::InjectAxes({0, 0});
    Frames(1);
    return arrived;
  }
  Corvans::Controllers::DataHelper& Data() { return *Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>(); }
};

}  // namespace ModesTests
