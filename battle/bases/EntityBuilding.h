#pragma once
// A building of an enemy base that the squad can shoot down for money. Its object is tagged
// "Enemy" (so the squad's searches find it) and carries a collider whose bounds the final
// explosions fall within. It shows DefaultState while it stands and DestroiedState once it is
// down; it pays once, when its health first reaches zero, and ignores every hit after that.
#include "battle/components/IVictim.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Entities {

class EntityBuilding : public Engine::Component, public Components::IVictim {
 public:
  static constexpr float kExplosionStep = 0.4f;  // seconds between the final explosions

  Engine::Ref<Engine::SceneObject> DefaultState;    // authored: the intact look
  Engine::Ref<Engine::SceneObject> DestroiedState;  // authored: the rubble
  int ExplosionsCount = 3;
  int BaseIndex = 0;
  float Health = 0;
  float CurrentHealth = 0;

  static void Describe(Engine::TypeBuilder<EntityBuilding>& t);

  bool State() const { return state; }
  // True shows exactly the intact look, false exactly the rubble.
  void SetState(bool intact);
  void BulletAttack(float attack, int soldierId) override;
  bool Death() const { return CurrentHealth <= 0; }
  // Rubble (a base completed before) is no target either.
  bool IsDeath() const override { return Death() || !state; }

  void Awake() override;

 private:
  void Destroyed(int soldierId);
  void FinalExplosions();
  void Explode();
  void PayReward();

  bool state = true;
};

}  // namespace Corvans::Entities
