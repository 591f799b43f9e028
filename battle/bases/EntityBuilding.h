#pragma once
// A shootable building of a base: intact until its health runs out, then rubble, a chain of
// explosions inside its collider, its money (more on a bonus level) and the signals that tell
// the shooter and the base. It ignores hits once destroyed.
#include "battle/components/IVictim.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Entities {

class EntityBuilding : public Engine::Component, public Components::IVictim {
 public:
  static constexpr float kExplosionInterval = 0.4f;  // seconds between the final explosions

  Engine::Ref<Engine::SceneObject> DefaultState;
  Engine::Ref<Engine::SceneObject> DestroiedState;
  int ExplosionsCount = 3;
  int BaseIndex = 0;
  float Health = 0;
  float CurrentHealth = 0;

  static void Describe(Engine::TypeBuilder<EntityBuilding>& t);

  bool State() const { return state; }
  // true shows the intact look, false the destroyed one.
  void SetState(bool intact);
  bool Death() const { return CurrentHealth <= 0; }

  void BulletAttack(float attack, int soldierId) override;
  bool IsDeath() const override { return Death(); }

 private:
  void PayReward();
  void Explode();

  bool state = true;
};

}  // namespace Corvans::Entities
