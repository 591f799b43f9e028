// The squad in a fight: which enemies are within reach, who goes to which attack slot or
// shelter spot, and the fight starting and ending with the squad's standing and moving.
#include "battle/components/IVictim.h"
#include "battle/entities/EntityShelter.h"
#include "battle/entities/EntityShelterSign.h"
#include "battle/movement/FollowController.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/SessionData.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Engine::Vector3;
using Entities::EntityShelterSign;
using Entities::EntitySoldier;
using Movement::MoveState;

namespace {
// Depth first, parents before their children, inactive ones included.
void CollectTagged(const SceneObject& parent, const char* tag, std::vector<Engine::Ref<SceneObject>>& out) {
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    SceneObject* child = parent.Child(i);
    if (child->CompareTag(tag)) out.emplace_back(child);
    CollectTagged(*child, tag, out);
  }
}
}  // namespace

void ControlGroup::AddShelters(const std::vector<Engine::Ref<Entities::EntityShelter>>& list) {
  std::vector<EntityShelterSign*> found;
  for (const auto& ref : list) {
    const Entities::EntityShelter* shelter = ref.Get();
    if (shelter == nullptr) continue;
    found.clear();
    shelter->Owner().GetComponentsInChildren(found);
    for (EntityShelterSign* spot : found)
      shelters.emplace_back(spot);
  }
}

void ControlGroup::SetStopAttack(bool stop) {
  stopAttack = stop;
  if (!stop) return;
  for (const auto& ref : Soldiers)
    if (EntitySoldier* s = ref.Get()) s->ClearAttack();
}

void ControlGroup::FindEnemiesOnNearBase() {
  enemies.clear();
  if (const SceneObject* parent = sessionData ? sessionData->EnemiesParent.Get() : nullptr)
    CollectTagged(*parent, "Enemy", enemies);
}

const std::vector<Engine::Ref<SceneObject>>& ControlGroup::FindEnemies() {
  foundEnemies.clear();
  const float range = gameSettings ? gameSettings->SearchEnemyRange : 0;
  const Vector3 at = GetTransform().Position();
  for (const auto& ref : enemies) {
    SceneObject* enemy = ref.Get();
    // An inactive enemy (a later base's, or one back in the pool) cannot be hit.
    if (enemy == nullptr || !enemy->ActiveInHierarchy()) continue;
    if (Vector3::Distance(at, enemy->GetTransform().Position()) > range) continue;
    const Components::IVictim* victim = Components::GetVictim(*enemy);
    if (victim != nullptr && !victim->IsDeath()) foundEnemies.emplace_back(enemy);
  }
  return foundEnemies;
}

void ControlGroup::SearchEnemiesAndAttack() {
  nearEnemies.clear();
  if (stopAttack || !insideEnemyBase) return;  // the soldiers keep what they had
  const auto& found = FindEnemies();
  nearEnemies.assign(found.begin(), found.end());
  if (!nearEnemies.empty()) SetTargets(targetsAttack, true);
  // A search while the squad walks (an enemy died, a wave came) arms nobody: soldiers shoot only
  // while the squad stands still.
  const bool moving = SquadMoving();
  for (const auto& ref : Soldiers)
    if (EntitySoldier* s = ref.Get()) {
      if (moving)
        s->ClearAttack();
      else
        s->SetAttack(nearEnemies);
    }
}

void ControlGroup::SetTargets(const std::vector<Engine::Ref<SceneObject>>& targets, bool excludeShelter) {
  for (size_t i = 0; i < Soldiers.size(); ++i) {
    EntitySoldier* s = Soldiers[i].Get();
    if (s == nullptr || s->Commander) continue;
    if (s->HasShelter()) {
      if (excludeShelter) continue;
      s->LeaveShelter();
    }
    if (i >= targets.size()) continue;  // reported with the slots
    if (Movement::FollowController* follow = s->FollowController.Get())
      follow->SetFollowObject(targets[i].Get());
  }
}

void ControlGroup::OnMoveStateChanged(MoveState state) {
  SearchEnemiesAndAttack();
  if (state == MoveState::STOP) {
    if (!nearEnemies.empty()) FindShelters();
    return;
  }
  if (nearEnemies.empty()) SetTargets(targetsRun, false);
  // Soldiers shoot only while they and the squad stand still.
  for (const auto& ref : Soldiers)
    if (EntitySoldier* s = ref.Get()) s->ClearAttack();
}

// ---- shelters --------------------------------------------------------------------------------

int ControlGroup::FindNearestShelter(const std::vector<EntityShelterSign*>& nearShelters,
                                     const Vector3& soldierPos) {
  int nearest = -1;
  float best = 0;
  for (size_t i = 0; i < nearShelters.size(); ++i) {
    const EntityShelterSign* spot = nearShelters[i];
    if (spot == nullptr || spot->IsCaptured) continue;
    const float d = Vector3::Distance(soldierPos, spot->GetTransform().Position());
    if (nearest < 0 || d < best) {  // on equal distances the earlier one
      nearest = static_cast<int>(i);
      best = d;
    }
  }
  return nearest;
}

void ControlGroup::FindShelters() {
  const float range = gameSettings ? gameSettings->SearchShelterRange : 0;
  const float commanderReach = gameSettings ? gameSettings->ShelterCommanderDistance : 1.5f;
  const Vector3 at = GetTransform().Position();
  shelterCandidates.clear();
  for (const auto& ref : shelters)
    if (EntityShelterSign* spot = ref.Get(); spot && spot->Owner().ActiveInHierarchy() && !spot->IsCaptured &&
                                             Vector3::Distance(at, spot->GetTransform().Position()) < range)
      shelterCandidates.push_back(spot);
  for (const auto& ref : Soldiers) {
    EntitySoldier* s = ref.Get();
    if (s == nullptr || s->Death || s->HasShelter()) continue;
    const Vector3 position = s->GetTransform().Position();
    const int k = FindNearestShelter(shelterCandidates, position);
    if (k < 0) return;  // no free spot is left for anybody
    EntityShelterSign* spot = shelterCandidates[static_cast<size_t>(k)];
    // The commander takes only a spot at hand; it is left for the others otherwise.
    if (s->Commander && Vector3::Distance(position, spot->GetTransform().Position()) >= commanderReach)
      continue;
    s->SetShelter(spot);
  }
}

}  // namespace Corvans::Controllers
