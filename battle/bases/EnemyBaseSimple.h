#pragma once
// A target base of a timed mission: buildings and soldiers under one trigger area that the
// attacker from above (ITargetBaseAttacker, from the registry) shoots while it is over the
// area. The base hands it the living targets whenever they change, reports its stats for the
// stats panel, and completes once (every building down, every soldier dead).
//
// First frame: "Buildings" children with an EntityBuilding get the base index and the bonus
// building health; every soldier placed under "Soldiers" is swapped for a pooled enemy of a
// random kind (attack 0, bonus enemy health) at its place.
#include <vector>

#include "battle/pool/EntityType.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Collider;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Configs {
class ConfigMain;
}

namespace Corvans::Entities {

class EntityBuilding;
class EntitySoldier;
class ITargetBaseAttacker;

class EnemyBaseSimple : public Plovex::Controllers::SignalReceiver,
                        public Plovex::Common::IReceive<SignalDeathEnemy>,
                        public Plovex::Common::IReceive<SignalDestroyBuilding> {
 public:
  std::vector<Engine::Ref<EntityBuilding>> Buildings;
  std::vector<Engine::Ref<EntitySoldier>> Soldiers;
  int BaseIndex = -2;  // set by the mission controller

  static void Describe(Engine::TypeBuilder<EnemyBaseSimple>& t);

  // Every building destroyed and every soldier (if any) dead.
  bool Completed() const;
  void UpdateTargets();
  bool CheckCompleted();
  bool HelicopterOnBase() const { return helicopterOnBase; }

  void Start() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
  void HandleSignal(const SignalDeathEnemy& signal) override;
  void HandleSignal(const SignalDestroyBuilding& signal) override;

 private:
  void CollectBuildings();
  void ReplaceSoldiers();
  void SoldiersAttack(bool attack);
  ITargetBaseAttacker* Helicopter() const;

  std::vector<Pool::EntityType> enemiesTypes{Pool::EntityType::ENEMY_1, Pool::EntityType::ENEMY_2,
                                             Pool::EntityType::ENEMY_3, Pool::EntityType::ENEMY_4,
                                             Pool::EntityType::ENEMY_5, Pool::EntityType::ENEMY_6};
  bool wasCompleted = false;
  bool helicopterOnBase = false;
  bool started = false;
  const Configs::ConfigMain* configMain = nullptr;
};

}  // namespace Corvans::Entities
