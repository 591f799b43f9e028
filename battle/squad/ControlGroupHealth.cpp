// The squad's health and cohesion: the bookkeeping of every 30th frame (the retreat and aid-kit
// thresholds, the fight search while standing, the leash), healing, and soldiers' deaths.
#include <algorithm>
#include <cmath>

#include "battle/movement/FollowController.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/navigation/NavMeshAgent.h"
#include "services/sound/SoundController.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Engine::Vector3;
using Entities::EntitySoldier;
using Plovex::Common::ToolBox;

void ControlGroup::Bookkeeping() {
  if (gameSettings == nullptr) return;
  const float before = CalculateHealthState();
  currentTotalHealth = CalculateTotalHealth();
  const float after = CalculateHealthState();
  if (before > gameSettings->RetreatMessageCondition && after <= gameSettings->RetreatMessageCondition)
    ToolBox::Signals().Send(SignalRetreat{true});
  if (before > gameSettings->UseHealMessageCondition && after <= gameSettings->UseHealMessageCondition)
    ToolBox::Signals().Send(SignalUIPunchAbility{Configs::AbilityType::AID_KIT});
  const bool moving = SquadMoving();
  if (!moving) SearchEnemiesAndAttack();
  KeepOnLeash(moving);
}

// Soldiers astray come back to their run slots; those too far are put on them.
void ControlGroup::KeepOnLeash(bool moving) {
  const float near = gameSettings->MinDistanceToControlGroup;
  const float far = gameSettings->MaxDistanceToControlGroup;
  const size_t n = std::min(Soldiers.size(), targetsRun.size());
  for (size_t i = 0; i < n; ++i) {
    EntitySoldier* s = Soldiers[i].Get();
    SceneObject* slot = targetsRun[i].Get();
    if (s == nullptr || slot == nullptr) continue;
    const Vector3 slotPosition = slot->GetTransform().Position();
    const float d = Vector3::Distance(s->GetTransform().Position(), slotPosition);
    if (d <= near && !(moving && s->Commander)) continue;
    if (s->HasShelter()) s->LeaveShelter();
    if (!s->Commander)
      if (Movement::FollowController* follow = s->FollowController.Get()) follow->SetFollowObject(slot);
    if (d <= far) continue;
    if (s->Death) s->Owner().SetActive(false);
    s->GetTransform().SetPosition(slotPosition);
    if (!s->Commander)
      if (auto* agent = s->Owner().GetComponent<Engine::NavMeshAgent>()) agent->SetDestination(slotPosition);
  }
}

float ControlGroup::CalculateTotalHealth() const {
  float total = 0;
  for (const auto& ref : Soldiers)
    if (const EntitySoldier* s = ref.Get()) total += s->CurrentHealth;
  return total;
}

// While the squad holds more than the commander's share, his health is left out of both sides.
float ControlGroup::CalculateHealthState() const {
  const EntitySoldier* commander = Commander();
  const float h = commander ? commander->Health : 0;
  const float x = currentTotalHealth - h > 0 ? h : 0;
  const float whole = startTotalHealth - x;
  return whole > 0 ? (currentTotalHealth - x) / whole : 0;
}

int ControlGroup::AliveCount() const {
  int n = 0;
  for (const auto& ref : Soldiers)
    if (const EntitySoldier* s = ref.Get(); s && !s->Death) ++n;
  return n;
}

// ---- healing ---------------------------------------------------------------------------------

void ControlGroup::EnterHealingZone() {
  ToolBox::Signals().Send(SignalRetreat{false});
  for (const auto& ref : Soldiers) {
    const EntitySoldier* s = ref.Get();
    if (s != nullptr && std::abs(s->CurrentHealth - s->Health) > kHealingTolerance * s->Health) {
      Healing(false, false);
      return;
    }
  }
}

void ControlGroup::Healing(bool reviveSoldiers, bool saveRank) {
  if (reviveSoldiers) {
    UpdateSoldiers(saveRank);  // the fallen are replaced and everyone's health reset
  } else {
    for (const auto& ref : Soldiers) {
      EntitySoldier* s = ref.Get();
      if (s == nullptr || s->Death) continue;
      const float previous = s->CurrentHealth;
      s->CurrentHealth = s->Health;
      s->ApplyHealEffect(previous, true);
    }
  }
  PlayHealing();
}

void ControlGroup::PlayHealing() {
  if (ToolBox::Has<SoundController>()) ToolBox::Get<SoundController>()->PlayHealing();
}

// ---- deaths ----------------------------------------------------------------------------------

// Each death the commander's fall causes raises this again, inside the hit that caused it.
void ControlGroup::OnSoldierDied(const SignalDeathCorvan& signal) {
  const int alive = AliveCount();
  if (signal.Commander && alive > 0) {
    // Whoever was alive before the hits takes one: a soldier killed meanwhile ignores his.
    // Immune soldiers shrug it off; a shelter takes it for its holder.
    for (size_t i = 0; i < Soldiers.size(); ++i)
      if (EntitySoldier* s = Soldiers[i].Get(); s && !s->Death)
        s->BulletAttack(kCommanderDeathHit, kCommanderDeathSource);
  }
  if (alive == 1) ToolBox::Signals().Send(SignalRemoveCommanderImmunity{});
  if (alive > 0) return;
  SetTargets(targetsRun, false);
  ToolBox::Signals().Send(SignalSetImmunityEnemy{});
  ToolBox::Signals().Send(SignalGameOver{});
  ToolBox::Signals().Send(SignalRetreat{false});
}

}  // namespace Corvans::Controllers
