/*
 * Takes a practice target through its states and turns the killing hit into signals, money and a
 * pop-up. Init sets the health and clears Death but leaves State alone, so bullets still have no
 * effect until ChangeState activates the target. BulletAttack calls ChangeState itself on the
 * killing hit to bring the target down.
 */
#include "battle/weapons/EntityAim.h"

#include "battle/pool/CommonPool.h"
#include "battle/pool/MoneyFX.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsCombat.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Entities {

using Plovex::Common::ToolBox;

namespace {
const int kActivate = Engine::Animator::StringToHash("activate");
const int kDestroy = Engine::Animator::StringToHash("destroy");
}  // namespace

std::span<const Engine::EnumEntry<AimState>> EnumEntries(AimState*) {
  // Static because the returned span only points at the array, which must outlive the call.
  static const Engine::EnumEntry<AimState> entries[] = {{"ACTIVATED", AimState::ACTIVATED},
                                                        {"DIACTIVATED", AimState::DIACTIVATED},
                                                        {"DESTROYED", AimState::DESTROYED}};
  return entries;
}

void EntityAim::Describe(Engine::TypeBuilder<EntityAim>& t) {
  t.Field("Health", &EntityAim::Health)
      .Field("MaxHealth", &EntityAim::MaxHealth)
      .Field("BaseIndex", &EntityAim::BaseIndex)
      .Field("State", &EntityAim::State)
      .Field("Death", &EntityAim::Death);
}

void EntityAim::Awake() {
  animator = Owner().GetComponentInChildren<Engine::Animator>(true);
}

void EntityAim::Init(int baseIndex, float health) {
  BaseIndex = baseIndex;
  Health = MaxHealth = health;
  Death = false;
}

void EntityAim::ChangeState() {
  if (State == AimState::DIACTIVATED) {
    State = AimState::ACTIVATED;
    if (Engine::Animator* a = animator.Get()) a->SetBool(kActivate, true);
  } else if (State == AimState::ACTIVATED) {
    State = AimState::DIACTIVATED;
    if (Engine::Animator* a = animator.Get()) a->SetBool(kActivate, false);
    // After a kill this also replaces the spent health, so Death and not Health tells whether the
    // target is dead.
    Health = MaxHealth;
  }
}

void EntityAim::SetDestroyState() {
  if (Death) return;
  State = AimState::DESTROYED;
  if (Engine::Animator* a = animator.Get()) a->SetBool(kDestroy, true);
}

void EntityAim::BulletAttack(float attack, int soldierId) {
  // A DESTROYED target still passes this check, which lets an explosion knock it over first and
  // damage it afterwards.
  if (State == AimState::DIACTIVATED || Death) return;
  Health -= attack;
  if (Health > 0) return;
  // Set before the signals go out, so a listener that asks IsDeath sees the kill and a further hit
  // stops at the check above.
  Death = true;
  // An activated target goes to DIACTIVATED here; one already DESTROYED by an explosion keeps that
  // state.
  ChangeState();
  ToolBox::Signals().Send(SignalDeathBullet{soldierId});
  ToolBox::Signals().Send(SignalDeathEnemy{BaseIndex});
  auto* data = ToolBox::Get<Controllers::DataHelper>();
  auto* config = ToolBox::Get<Configs::ConfigMain>();
  if (data == nullptr || config == nullptr) return;
  const Configs::ConfigBalance& balance = config->Balance();
  // The product is made in float and the cast drops the fraction: a reward of 15 with a multiplier
  // of 1.5 gives 22.5 and pays 22.
  const auto money =
      static_cast<int64_t>(static_cast<float>(balance.TutotorialAimReward) * balance.GetMoneyMultiplier());
  data->AddMoney(money, "enemy_reward");
  if (!ToolBox::Has<Pool::CommonPool>()) return;
  if (Engine::SceneObject* fx = ToolBox::Get<Pool::CommonPool>()->Create(Pool::EntityType::MONEY_FX, true))
    if (auto* popUp = fx->GetComponent<Pool::MoneyFX>())
      popUp->InitInPosition(money, GetTransform().Position());
}

}  // namespace Corvans::Entities
