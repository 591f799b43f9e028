#pragma once
// The player's helicopter in a timed mission: it flies where the joystick points (its movement
// component) and, over a target base, shoots that base's targets on its own, soldiers first.
// It cannot be hurt. Registered in the registry as itself and as the bases' attacker.
//
// Fire, every frame: after ReloadTime seconds of game time since the last shot, take the
// nearest base it is over, keep on the current target while its shot budget lasts and it is in
// range, else choose one (a random soldier in range, else the nearest building in range), and
// fire one bullet of the main balance's top rank.
#include <utility>
#include <vector>

#include "battle/bases/ITargetBaseAttacker.h"
#include "battle/components/IVictim.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "engine/data/Asset.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Data::Items {
class ItemWeapon;
}

namespace Corvans::Entities {

class EntityHelicopter : public Plovex::Controllers::SignalReceiver,
                         public Components::IVictim,
                         public ITargetBaseAttacker,
                         public Plovex::Common::IReceive<SignalDeathBullet> {
 public:
  static constexpr int HelicopterID = 999;  // damage source: kills earn no soldier credit

  float ReloadTime = 0.5f;
  Engine::AssetRef<Data::Items::ItemWeapon> CurrentWeapon;
  int BulletsForSoldier = 3;
  int BulletsForBuilding = 20;
  float MaxDistance = 10;

  static void Describe(Engine::TypeBuilder<EntityHelicopter>& t);

  void SetTargets(Engine::SceneObject& enemyBase, const std::vector<Engine::Ref<Engine::SceneObject>>& targets) override;
  void ClearAttack(Engine::SceneObject& enemyBase) override;
  Engine::SceneObject* AttackerObject() override { return &Owner(); }
  void BulletAttack(float, int) override {}
  bool IsDeath() const override { return false; }

  Engine::SceneObject* CurrentTarget() const { return currentTarget.Get(); }
  size_t BasesBelow() const { return baseTargetsMap.size(); }
  int ShotsFired() const { return shotsFired; }

  void Awake() override;
  void OnDisabled() override;
  void Update() override;
  void HandleSignal(const SignalDeathBullet& signal) override;

 private:
  bool InRange(const Engine::SceneObject& target) const;
  bool ChooseTarget();
  void Fire();

  std::vector<Engine::Ref<Engine::SceneObject>> targets;
  Engine::Ref<Engine::SceneObject> currentTarget;
  int bulletsOnTarget = 0;
  Engine::Ref<Engine::SceneObject> weapon;
  float currentReloadTime = 0;
  std::vector<std::pair<Engine::Ref<Engine::SceneObject>, std::vector<Engine::Ref<Engine::SceneObject>>>> baseTargetsMap;
  std::vector<Engine::SceneObject*> candidates;  // reused by ChooseTarget
  int shotsFired = 0;
};

}  // namespace Corvans::Entities
