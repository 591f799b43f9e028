/*
 * Runs one base from its first frame to its completion. Start fills the two lists that the other
 * methods read; after that the trigger callbacks and the two death signals drive the work.
 * Entering the area hands the living targets to the attacker and turns the soldiers on it, leaving
 * undoes both, and a death signal for this base either completes it or refreshes the targets. The
 * flags started, helicopterOnBase and wasCompleted decide which steps run, since a trigger event
 * may come before Start.
 */
#include "battle/bases/EnemyBaseSimple.h"

#include <string>

#include "battle/bases/ITargetBaseAttacker.h"
#include "battle/bases/EntityBuilding.h"
#include "battle/pool/CommonPool.h"
#include "battle/soldiers/EntitySoldier.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsEnemyBases.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/ConfigMessages.h"

namespace Corvans::Entities {

using Plovex::Common::ToolBox;

void EnemyBaseSimple::Describe(Engine::TypeBuilder<EnemyBaseSimple>& t) {
  t.Base<SignalReceiver>().Field("BaseIndex", &EnemyBaseSimple::BaseIndex);
}

// A reference that reads null counts as gone, so a destroyed object cannot hold the base open.
// Empty lists count as completed too.
bool EnemyBaseSimple::Completed() const {
  for (const auto& ref : Buildings)
    if (const EntityBuilding* b = ref.Get(); b && !b->Death()) return false;
  for (const auto& ref : Soldiers)
    if (const EntitySoldier* s = ref.Get(); s && !s->Death) return false;
  return true;
}

void EnemyBaseSimple::Start() {
  configMain = ToolBox::Get<Configs::ConfigMain>();
  // The config has to be fetched before these two calls, which read their health values from it
  // and fall back to 1 without it.
  CollectBuildings();
  ReplaceSoldiers();
  // Set once both lists are filled: the signal handlers test it, because a half-built base with
  // empty lists would pass for a completed one.
  started = true;
  // The attacker may have been over the area before the first frame gave it targets.
  if (helicopterOnBase && !wasCompleted) {
    UpdateTargets();
    SoldiersAttack(true);
  }
}

void EnemyBaseSimple::CollectBuildings() {
  Buildings.clear();
  Engine::SceneObject* parent = Owner().Find("Buildings");
  if (parent == nullptr) return;
  std::vector<EntityBuilding*> found;
  parent->GetComponentsInChildren(found);
  const float health = configMain ? configMain->Balance().BonusLevelBuildinHealth : 1.0f;
  for (EntityBuilding* b : found) {
    b->BaseIndex = BaseIndex;
    // Both values are overwritten, so the strength the building was authored with no longer
    // counts.
    b->Health = b->CurrentHealth = health;
    Buildings.emplace_back(b);
  }
}

void EnemyBaseSimple::ReplaceSoldiers() {
  Soldiers.clear();
  Engine::SceneObject* parent = Owner().Find("Soldiers");
  auto* pool = ToolBox::Get<Pool::CommonPool>();
  if (parent == nullptr || pool == nullptr) return;
  std::vector<Engine::SceneObject*> placed;
  // The children are copied first because the loop below creates soldiers under the same parent
  // and destroys the places, so walking the live child list could skip places or meet new
  // soldiers.
  for (size_t i = 0; i < parent->ChildCount(); ++i) placed.push_back(parent->Child(i));
  const float health = configMain ? configMain->Balance().BonusLevelEnemyHealth : 1.0f;
  for (Engine::SceneObject* place : placed) {
    // The upper bound is the size of the list, so the index relies on an integer Range that
    // excludes it: six kinds give 0 to 5.
    const auto type = enemiesTypes[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(enemiesTypes.size())))];
    EntitySoldier* soldier = pool->CreateSoldier(type, parent, place->GetTransform().Position(), 0, health);
    if (soldier != nullptr) {
      soldier->GetTransform().SetRotation(place->GetTransform().Rotation());
      soldier->BaseIndex = BaseIndex;
      soldier->ChooceRandomTarget = true;
      soldier->ChooceRandomTargetSimple = true;
      Soldiers.emplace_back(soldier);
    }
    // The place goes even when the pool returned no soldier, so a base can end up with fewer
    // soldiers than were placed.
    Engine::Destroy(place);
  }
}

// Looked up anew on each call rather than kept, so callers have to handle null while no attacker
// is registered.
ITargetBaseAttacker* EnemyBaseSimple::Helicopter() const {
  return ToolBox::Has<ITargetBaseAttacker>() ? ToolBox::Get<ITargetBaseAttacker>() : nullptr;
}

void EnemyBaseSimple::UpdateTargets() {
  std::vector<Engine::Ref<Engine::SceneObject>> targets;
  // The totals count every list entry, alive or not; the loops then raise the alive counters. With
  // one of 3 buildings down and 4 living soldiers, the stats say 2 of 3 and 4 of 4, and the
  // attacker gets 6 targets.
  SignalShowEnemyBaseStats stats{static_cast<int32_t>(Buildings.size()), 0, static_cast<int32_t>(Soldiers.size()), 0};
  for (const auto& ref : Buildings)
    if (EntityBuilding* b = ref.Get(); b && !b->Death()) {
      targets.emplace_back(&b->Owner());
      ++stats.AliveBuildings;
    }
  for (const auto& ref : Soldiers)
    if (EntitySoldier* s = ref.Get(); s && !s->Death) {
      targets.emplace_back(&s->Owner());
      ++stats.AliveSoldiers;
    }
  if (ITargetBaseAttacker* helicopter = Helicopter()) helicopter->SetTargets(Owner(), targets);
  if (!targets.empty())
    ToolBox::Signals().Send(stats);
  else
    ToolBox::Signals().Send(SignalHideEnemyBaseStats{});
}

bool EnemyBaseSimple::CheckCompleted() {
  if (wasCompleted) return true;
  if (!Completed()) return false;
  // Set before the signals go out: if a receiver leads back here, the first test returns and the
  // completion is not announced twice.
  wasCompleted = true;
  if (ITargetBaseAttacker* helicopter = Helicopter()) helicopter->ClearAttack(Owner());
  ToolBox::Signals().Send(SignalBonusEnemyBaseCompleted{BaseIndex});
  ToolBox::Signals().Send(SignalHideEnemyBaseStats{});
  if (ToolBox::Has<Configs::ConfigMessages>()) {
    const auto& messages = *ToolBox::Get<Configs::ConfigMessages>();
    messages.SendMessage(messages.NiceWork);
  }
  if (ToolBox::Has<Controllers::SoundController>())
    ToolBox::Get<Controllers::SoundController>()->PlayTaptic(Configs::TapticTypes::Hard);
  return true;
}

void EnemyBaseSimple::SoldiersAttack(bool attack) {
  ITargetBaseAttacker* helicopter = Helicopter();
  Engine::SceneObject* target = helicopter ? helicopter->AttackerObject() : nullptr;
  for (const auto& ref : Soldiers) {
    EntitySoldier* s = ref.Get();
    if (s == nullptr || s->Death) continue;
    // Without an attacker object an order to attack turns into ClearAttack, so no soldier is given
    // a null target.
    if (attack && target != nullptr)
      s->SetAttack({Engine::Ref<Engine::SceneObject>(target)});
    else
      s->ClearAttack();
  }
}

void EnemyBaseSimple::OnTriggerEnter(Engine::Collider& other) {
  // A tagged object that is itself a soldier does not count as the attacker.
  if (!other.Owner().CompareTag("Player") || other.Owner().GetComponent<EntitySoldier>() != nullptr) return;
  helicopterOnBase = true;
  // The flag above is recorded even before Start, which then makes the two calls below itself.
  if (!started || wasCompleted) return;
  UpdateTargets();
  SoldiersAttack(true);
}

void EnemyBaseSimple::OnTriggerExit(Engine::Collider& other) {
  if (!other.Owner().CompareTag("Player") || other.Owner().GetComponent<EntitySoldier>() != nullptr) return;
  helicopterOnBase = false;
  if (ITargetBaseAttacker* helicopter = Helicopter()) helicopter->ClearAttack(Owner());
  SoldiersAttack(false);
  ToolBox::Signals().Send(SignalHideEnemyBaseStats{});
}

void EnemyBaseSimple::HandleSignal(const SignalDeathEnemy& signal) {
  if (signal.BaseIndex != BaseIndex || !started) return;
  // Completion is checked even while the attacker is away. The refresh needs it overhead, as it
  // would otherwise be handed targets of a base it has left.
  if (!CheckCompleted() && helicopterOnBase) UpdateTargets();
}

// A building's health is already at or below zero when it sends this signal, so the counts made
// here leave it out.
void EnemyBaseSimple::HandleSignal(const SignalDestroyBuilding& signal) {
  if (signal.BaseIndex != BaseIndex || !started) return;
  if (!CheckCompleted() && helicopterOnBase) UpdateTargets();
}

}  // namespace Corvans::Entities
