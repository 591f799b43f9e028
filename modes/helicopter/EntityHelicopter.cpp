/*
 * Chooses targets among the enemy bases below the helicopter and shoots at them on a reload timer.
 * Bases hand in their target lists through SetTargets and withdraw them through ClearAttack.
 * Update copies the nearest base's list, ChooseTarget picks one target and gives it a shot budget,
 * and Fire spends one shot of it. A death signal or a withdrawn base resets target and budget, so
 * the next ready frame chooses again.
 */
#include "modes/helicopter/EntityHelicopter.h"

#include <algorithm>

#include "battle/soldiers/EntitySoldier.h"
#include "battle/weapons/BulletSystem.h"
#include "core/registry/ToolBox.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigMain.h"
#include "state/items/ItemBase.h"

namespace Corvans::Entities {

using Engine::SceneObject;
using Plovex::Common::ToolBox;

void EntityHelicopter::Describe(Engine::TypeBuilder<EntityHelicopter>& t) {
  using H = EntityHelicopter;
  t.Base<SignalReceiver>()
      .Field("ReloadTime", &H::ReloadTime)
      .Field("CurrentWeapon", &H::CurrentWeapon)
      .Field("BulletsForSoldier", &H::BulletsForSoldier)
      .Field("BulletsForBuilding", &H::BulletsForBuilding)
      .Field("MaxDistance", &H::MaxDistance);
}

void EntityHelicopter::Awake() {
  weapon = Owner().Find("Weapon");
  ToolBox::Add(this);
  ToolBox::AddAs<ITargetBaseAttacker>(this);
}

void EntityHelicopter::OnDisabled() {
  baseTargetsMap.clear();
  targets.clear();
  currentTarget.Reset();
}

void EntityHelicopter::SetTargets(SceneObject& enemyBase, const std::vector<Engine::Ref<SceneObject>>& list) {
  // Removes an earlier entry of the same base, so a base that reports again has one entry with its
  // latest list.
  ClearAttack(enemyBase);
  baseTargetsMap.emplace_back(Engine::Ref<SceneObject>(&enemyBase), list);
}

// The current target is dropped whichever base it belongs to; the next ready frame simply chooses
// again.
void EntityHelicopter::ClearAttack(SceneObject& enemyBase) {
  currentTarget.Reset();
  bulletsOnTarget = 0;
  // Entries whose base object is gone are removed in the same pass.
  std::erase_if(baseTargetsMap, [&](const auto& entry) { return entry.first.Get() == &enemyBase || !entry.first.Get(); });
}

void EntityHelicopter::HandleSignal(const SignalDeathBullet&) {
  // A target fell: the next shot chooses again.
  currentTarget.Reset();
  bulletsOnTarget = 0;
}

bool EntityHelicopter::InRange(const SceneObject& target) const {
  Engine::Vector3 at = target.GetTransform().Position();
  const Engine::Vector3 self = GetTransform().Position();
  // Height is left out. From (0, 10, 0) a target at (3, 0, 4) is 5 away and in range of 10; with
  // height it would be about 11.2.
  at.y = self.y;
  return Engine::Vector3::Distance(self, at) < MaxDistance;
}

// Returns false, leaving target and budget untouched, when nothing in the list is alive, active
// and in range.
bool EntityHelicopter::ChooseTarget() {
  candidates.clear();
  bool soldiers = false;
  for (const auto& ref : targets) {
    SceneObject* t = ref.Get();
    if (t == nullptr || !t->ActiveInHierarchy() || !InRange(*t)) continue;
    if (const Components::IVictim* victim = Components::GetVictim(*t); victim && victim->IsDeath()) continue;
    const bool soldier = t->GetComponent<EntitySoldier>() != nullptr;
    // The first soldier throws out the buildings gathered so far, and the test below then skips
    // later ones: building, soldier, building, soldier leaves the two soldiers.
    if (soldier && !soldiers) candidates.clear();
    soldiers = soldiers || soldier;
    if (soldier == soldiers) candidates.push_back(t);
  }
  if (candidates.empty()) return false;
  if (soldiers) {
    currentTarget = candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    bulletsOnTarget = BulletsForSoldier;
    return true;
  }
  const Engine::Vector3 self = GetTransform().Position();
  // Starting from a random building and replacing it only by a strictly nearer one lets chance
  // decide when all are equally near.
  SceneObject* best = candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
  float bestDistance = Engine::Vector3::Distance(self, best->GetTransform().Position());
  for (SceneObject* c : candidates)
    if (const float d = Engine::Vector3::Distance(self, c->GetTransform().Position()); d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  currentTarget = best;
  bulletsOnTarget = BulletsForBuilding;
  return true;
}

void EntityHelicopter::Update() {
  // The frame that fills the timer still returns, so the shot comes a frame later: with 0.5 to
  // reload and frames of 0.2, three frames fill it and the fourth may fire.
  if (currentReloadTime < ReloadTime) {
    currentReloadTime += Engine::Time::DeltaTime();
    return;
  }
  const Engine::Vector3 self = GetTransform().Position();
  const std::vector<Engine::Ref<SceneObject>>* nearest = nullptr;
  float nearestDistance = 0;
  for (const auto& [base, list] : baseTargetsMap) {
    const SceneObject* b = base.Get();
    if (b == nullptr) continue;
    const float d = Engine::Vector3::Distance(self, b->GetTransform().Position());
    if (nearest == nullptr || d < nearestDistance) {
      nearest = &list;
      nearestDistance = d;
    }
  }
  // With no base in the map the previous list stays in use, still limited by range in
  // ChooseTarget.
  if (nearest != nullptr) targets.assign(nearest->begin(), nearest->end());
  if (targets.empty()) return;
  SceneObject* target = currentTarget.Get();
  const bool keep = bulletsOnTarget > 0 && target != nullptr && InRange(*target);
  if (!keep && !ChooseTarget()) return;
  Fire();
}

void EntityHelicopter::Fire() {
  SceneObject* target = currentTarget.Get();
  auto* bullets = ToolBox::Get<Controllers::BulletSystem>();
  const Data::Items::ItemWeapon* item = CurrentWeapon.Get();
  // Leaving before the timer is reset costs no reload and no budget, so the next frame tries
  // again.
  if (target == nullptr || bullets == nullptr || item == nullptr || !item->BulletPack) return;
  const Configs::ConfigMain& main = *ToolBox::Get<Configs::ConfigMain>();
  const Configs::ConfigBalance& balance = main.Balance();
  const auto& leveled = item->BulletPack->LeveledBullets;
  if (leveled.empty()) return;
  // Holds the rank within the list: a MaxRank of 7 with five bullets gives index 4. A negative
  // rank becomes 0 before the cast, which would otherwise turn it into a huge number.
  const size_t rank = std::min(static_cast<size_t>(std::max(main.BalanceMain ? main.BalanceMain->MaxRank : balance.MaxRank, 0)), leveled.size() - 1);
  currentReloadTime = 0;
  bulletsOnTarget -= 1;
  ++shotsFired;
  // Without a "Weapon" child the shot leaves from the helicopter's own position.
  const SceneObject* muzzle = weapon.Get();
  const Engine::Vector3 from = muzzle ? muzzle->GetTransform().Position() : GetTransform().Position();
  Engine::Vector3 aim = target->GetTransform().Position();
  aim.y += 0.9f;  // the middle of a figure, the lower part of a building
  bullets->Shoot(from, aim, "CorvanBullet", balance.BonusLevelHelicopterAttack, item->BulletSpeed, leveled[rank],
                 HelicopterID);
}

}  // namespace Corvans::Entities
