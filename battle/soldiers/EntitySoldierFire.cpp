// A soldier choosing targets, posing for them and firing: the list the squad or a base gives,
// the nearest or a random target, the firing pose, the movement state, and the loop that
// counts the reload every frame and decides every tenth frame.
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/MoveState.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/weapons/BulletSystem.h"
#include "core/tools/Tools.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Entities {

using Engine::SceneObject;
using Engine::Vector3;
using Movement::MoveState;
using Plovex::Common::Tools;

// ---- targets ---------------------------------------------------------------------------------

void EntitySoldier::SetAttack(const std::vector<Engine::Ref<SceneObject>>& enemies) {
  // The old list is emptied before `enemies` is read, so a caller must not pass this soldier's own
  // NearEnemies(): it would arrive empty and end the attack.
  nearEnemies.clear();
  if (!init || Death || enemies.empty()) {
    ClearAttack();
    return;
  }
  nearEnemies.assign(enemies.begin(), enemies.end());
  // A moving soldier only stores the list; OnMoveStateChanged() starts the attack from it once he
  // stops.
  if (OwnMoveState() == MoveState::STOP) {
    AttackState();
    ChooseEnemy();
  }
}

void EntitySoldier::ClearAttack() {
  currentEnemy = nullptr;
  nearEnemies.clear();
  // Only enemies get advice here: one at height 1.5 should stand, one at exactly 1 gets none.
  // AttackState() reads it when it next chooses a pose.
  recommendedFireType =
      Enemy && GetTransform().Position().y > kTowerHeight ? FireType::STANDING : FireType::NONE;
}

// Takes the nearest, any entry of the list, or any within weapon range, as the two flags say. An
// empty list leaves the current target as it was.
void EntitySoldier::ChooseEnemy() {
  if (nearEnemies.empty()) return;
  SceneObject* choice = nullptr;
  if (!ChooceRandomTarget) {
    choice = FindNearEnemy();
  } else if (ChooceRandomTargetSimple) {
    // The upper bound must be exclusive: 3 entries need an index from 0 to 2. The drawn object may
    // be gone already; the target is then empty and Update() chooses again.
    choice = nearEnemies[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(nearEnemies.size())))]
                 .Get();
  } else {
    // A find range of 10 with a weapon Range of 1.5 reaches 15. Without settings or weapon it is
    // 0, and only an enemy at the very same spot would count.
    const float range =
        gameSettings && CurrentWeapon ? gameSettings->SoldierFindRange * CurrentWeapon->Range : 0.0f;
    const std::vector<SceneObject*>& close = EnemiesInDistance(range);
    // Nobody in range keeps the earlier target rather than dropping it.
    if (close.empty()) return;
    choice = close[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(close.size())))];
  }
  currentEnemy = choice;
  if (choice != nullptr) LookAtEnemy();
}

SceneObject* EntitySoldier::FindNearEnemy() const {
  const Vector3 self = GetTransform().Position();
  SceneObject* nearest = nullptr;
  float best = 0;
  for (const Engine::Ref<SceneObject>& ref : nearEnemies) {
    SceneObject* enemy = ref.Get();
    if (enemy == nullptr) continue;
    const float d = Vector3::Distance(self, enemy->GetTransform().Position());
    if (nearest == nullptr || d < best) {  // on equal distances the earlier one
      nearest = enemy;
      best = d;
    }
  }
  return nearest;
}

// Objects that are gone are left out, so the pointers are not null on return. They are plain
// pointers, so use them at once rather than keep them across frames.
const std::vector<SceneObject*>& EntitySoldier::EnemiesInDistance(float distance) {
  inDistance.clear();
  const Vector3 self = GetTransform().Position();
  for (const Engine::Ref<SceneObject>& ref : nearEnemies)
    if (SceneObject* enemy = ref.Get();
        enemy && Vector3::Distance(self, enemy->GetTransform().Position()) <= distance)
      inDistance.push_back(enemy);
  return inDistance;
}

void EntitySoldier::LookAtEnemy() {
  SceneObject* enemy = currentEnemy.Get();
  if (enemy == nullptr) return;
  Vector3 at = enemy->GetTransform().Position();
  // The look point is put at height 0, so a target on a tower is faced as if it stood on the
  // ground.
  at.y = 0;
  // Ends the turn still running, or two tweens would rotate the soldier at once.
  lookTween.Kill();
  lookTween = Engine::Tweens::LookAt(GetTransform(), at, kTurnTime);
}

void EntitySoldier::AttackState() {
  if (!init || Death) return;
  ResetAnimationTriggers();
  // A pose already chosen is kept until a movement change sets it back to NONE. The chances are
  // drawn in turn: 10% stand, 60% of the other 90% sit (54%), and the remaining 36% lie prone.
  if (fireType == FireType::NONE) {
    if (Enemy)
      fireType = recommendedFireType != FireType::NONE ? recommendedFireType : FireType::SITTING;
    else if (Commander)
      fireType = FireType::SITTING;
    else if (recommendedFireType != FireType::NONE)
      fireType = recommendedFireType;
    else if (Tools::Chance(0.1f))
      fireType = FireType::STANDING;
    else if (Tools::Chance(0.6f))
      fireType = FireType::SITTING;
    else
      fireType = FireType::PRONE;
  }
  ApplyFirePose(fireType);
  ChooseEnemy();
}

void EntitySoldier::OnMoveStateChanged(MoveState state) {
  if (!init || Death) return;
  ResetAnimationTriggers();
  // Makes AttackState() choose a new pose at each stop.
  fireType = FireType::NONE;
  if (state == MoveState::MOVE) {
    if (Commander) LeaveShelter();
    ApplyPose(PosePoint::Moving, SoldierAnimations::Get().StartRun);
    return;
  }
  // Returns before AttackState() and the shelter timer, so a silent soldier neither aims nor shows
  // the shield effect because he stopped.
  if (SilentMode) {
    ApplyPose(PosePoint::Shooting, SoldierAnimations::Get().FireSitting);  // crouching
    return;
  }
  if (!nearEnemies.empty())
    AttackState();
  else
    ApplyPose(PosePoint::Idle, SoldierAnimations::Get().Idle);
  const unsigned use = useGeneration;
  // The state is asked again after the wait, so a soldier who has moved on by then shows no
  // effect.
  Tools::StartTimer(*this, 0.25f, [this, use] {
    if (use == useGeneration && OwnMoveState() == MoveState::STOP && HasShelter()) SetShieldEffect();
  });
}

// ---- firing ----------------------------------------------------------------------------------

void EntitySoldier::Update() {
  if (!init) return;
  restoreHealthTimer->Update();
  // Both times start at 0, so the first shot waits only for a decision frame. While reloading,
  // nothing below this block runs.
  if (currentReloadTime < reloadTime) {
    currentReloadTime += Engine::Time::DeltaTime();
    return;
  }
  if (Engine::Time::FrameCount() % kDecisionPeriod != 0) return;
  ClearPhysicsVelocities();
  // Choosing a target uses up this decision; the shot comes at the next one at the earliest, 10
  // frames later, when the turn has begun.
  if (!currentEnemy) {
    ChooseEnemy();
    return;
  }
  if (Death || OwnMoveState() != MoveState::STOP || nearEnemies.empty()) return;
  Shoot();
}

// Expects a live target, which Update() has just tested. The reload starts at the decision and not
// when the bullet leaves: 3 seconds from the balance, with Speed 2 and factor 1.5, give 3 / 3 = 1
// second.
void EntitySoldier::Shoot() {
  if (!CurrentWeapon || balance == nullptr || gameSettings == nullptr) return;
  const Data::Items::ItemWeapon& w = *CurrentWeapon;
  const int rank = GetRank();
  currentReloadTime = 0;
  reloadTime = balance->GetReloadTime(rank, gameSettings->ReloadTimeStart, gameSettings->ReloadTimeEnd) /
               (w.Speed * ReloadSpeedFactor);
  LookAtEnemy();
  const int sourceId = Enemy ? -1 : CorvanState.SoldierId;
  // The aim is fixed now, so the delayed bullet goes to where the enemy stood at the decision.
  Vector3 target = currentEnemy->GetTransform().Position() + delta;
  if (dataHelper && dataHelper->TutorialLevel()) target.y += kTutorialAimRaise;
  float damage = Attack * w.Attack * balance->GetAttackFactor(rank);
  // The first test prevents a division by zero. 20 of 100 health is 0.2 and raises the damage;
  // exactly 25 of 100 does not.
  if (Health > 0 && CurrentHealth / Health < kLowHealth && dataHelper)
    damage *= dataHelper->GetAbilityImpact(Configs::AbilityType::INCREASED_ATTACK_AT_LOW_HEALTH);
  const unsigned use = useGeneration;
  // Damage, rank and target are copied into the timer. If the list is empty when it ends, the shot
  // is dropped although its reload has been counting.
  Tools::StartTimer(*this, Engine::Random::Range(0.0f, kMaxShotDelay),
                    [this, use, target, damage, rank, sourceId] {
                      if (use == useGeneration && !nearEnemies.empty())
                        FireBullet(target, damage, rank, sourceId);
                    });
}

void EntitySoldier::FireBullet(const Vector3& target, float damage, int rank, int sourceId) {
  Controllers::BulletSystem* system = bulletSystem.Get();
  // The weapon is read here and not at the decision, so after a change during the delay the new
  // weapon's look and bullet speed go with the damage worked out for the old one.
  if (system == nullptr || !CurrentWeapon || !CurrentWeapon->BulletPack) return;
  const auto& bullets = CurrentWeapon->BulletPack->LeveledBullets;
  if (bullets.empty()) return;
  // Reported when the weapon was taken; a rank beyond the pack fires its last look.
  const size_t look = std::min(static_cast<size_t>(rank), bullets.size() - 1);
  const SceneObject* mount = weapon.Get();
  // Without a mount the shot starts 0.6 above the soldier's own position, the same offset used for
  // aiming.
  const Vector3 from = mount ? mount->GetTransform().Position() : GetTransform().Position() + delta;
  system->Shoot(from, target, bulletTag, damage, CurrentWeapon->BulletSpeed, bullets[look], sourceId);
  if (Controllers::SoundController* sound = soundController.Get()) sound->PlayShoot(shotClip);
}

}  // namespace Corvans::Entities
