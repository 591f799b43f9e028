#pragma once
// A jail holding hostages. The first player soldier who walks into its trigger opens it for
// good: the tip goes, the door sinks (1 s), and then every hostage walks to the exit point and
// from there joins the queue behind that soldier (behind the last hostage already following
// him, if any), each one behind the one before. Each hostage counts as a rescue for the daily
// missions; the jail tells SignalFreeHostage once. A jail without hostages ignores soldiers.
//
// Children: "door" (moved down), "exit point", "Tip" (shown exactly when ShowTip). The jail's
// own collider is the trigger.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Entities {

class EntityHostage;
class EntitySoldier;

class EntityJail : public Engine::Component {
 public:
  static constexpr float kDoorDrop = -2;  // the door's local y when open
  static constexpr float kDoorTime = 1;   // seconds

  std::vector<Engine::Ref<EntityHostage>> Hostages;  // authored, in the order they leave
  bool ShowTip = false;

  static void Describe(Engine::TypeBuilder<EntityJail>& t);

  bool Opened() const { return opened; }
  EntitySoldier* Rescuer() const { return rescuer.Get(); }

  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  void Open(EntitySoldier& soldier);
  void ReleaseHostages();

  Engine::Ref<Engine::SceneObject> door;
  Engine::Ref<Engine::SceneObject> exitPoint;
  Engine::Ref<Engine::SceneObject> tip;
  Engine::Ref<EntitySoldier> rescuer;
  bool opened = false;
};

}  // namespace Corvans::Entities
