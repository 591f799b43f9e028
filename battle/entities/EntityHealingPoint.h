#pragma once
// A healing point: a visible area (its first child) and a label; a player soldier entering its
// trigger tells the squad to heal. The level controller creates them inactive and shows them as
// bases are taken.
#include "core/signals/SignalReceiver.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Entities {

class EntityHealingPoint : public Plovex::Controllers::SignalReceiver {
 public:
  Engine::Ref<Engine::SceneObject> TextHealingPoint;

  static void Describe(Engine::TypeBuilder<EntityHealingPoint>& t);
  Engine::SceneObject* HealingArea() const { return healingAreaGO.Get(); }

  void OnEnabled() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Engine::SceneObject> healingAreaGO;
};

}  // namespace Corvans::Entities
