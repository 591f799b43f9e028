// The squad's set-up, the signals it answers, its interfaces and its moves to respawn points.
// Building the soldiers is in ControlGroupSoldiers.cpp, fighting and shelters in
// ControlGroupFight.cpp, health, healing and deaths in ControlGroupHealth.cpp, the active
// abilities in ControlGroupAbilities.cpp.
#include "battle/squad/ControlGroup.h"

#include "battle/controllers/GameController.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/CustomJoystick.h"
#include "battle/movement/FollowController.h"
#include "battle/soldiers/EntitySoldier.h"
#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/JoystickInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/RefCodec.h"
#include "engine/time/Time.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Controllers {

using Entities::EntitySoldier;
using Movement::MoveState;
using Plovex::Common::ToolBox;

ControlGroup::ControlGroup() = default;
ControlGroup::~ControlGroup() = default;

// Only the references authored in the scene are described; the soldiers and slot lists are filled
// at run time.
void ControlGroup::Describe(Engine::TypeBuilder<ControlGroup>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("TargetsParent", &ControlGroup::TargetsParent)
      .Field("TargetsAttackParent", &ControlGroup::TargetsAttackParent)
      .Field("SoldiersParent", &ControlGroup::SoldiersParent)
      .Field("Joystick", &ControlGroup::Joystick);
}

// ---- set-up ----------------------------------------------------------------------------------

void ControlGroup::Awake() {
  // Comes first because the speed set further down is read from gameSettings.
  TakeServices();
  // The level controller registers the squad under its class; a scene without one still has
  // its squad found by the bases.
  if (!ToolBox::Has<ControlGroup>()) ToolBox::Add(this);
  ToolBox::AddAs<ISquad>(this);
  followController = Owner().GetComponent<Movement::FollowController>();
  movementController = Owner().GetComponent<Movement::AbsoluteMovementController>();
  customJoystick = Owner().GetComponent<Movement::CustomJoystick>();
  // A missing component is reported but does not stop the set-up; the code here that uses one
  // checks for null.
  if (!followController || !movementController || !customJoystick)
    logger.LogError(
        "the squad object needs a FollowController, an AbsoluteMovementController and a CustomJoystick");
  if (Movement::AbsoluteMovementController* move = movementController.Get()) {
    move->Joystick = customJoystick.Get();
    // The id is kept because OnDestroy needs it to unsubscribe.
    moveListener = move->OnMoveStateChanged.Subscribe([this](MoveState state) { OnMoveStateChanged(state); });
  }
  SetMaxSpeed(gameSettings ? gameSettings->MovingNormalSpeed : 0);
  // The slots have to be known before UpdateSoldiers builds the soldiers who stand on them.
  CollectSlots();
  UpdateSoldiers(false);
}

void ControlGroup::OnDestroy() {
  // The listener captured this squad, so it must not outlive it; a movement controller that is
  // already gone needs no unsubscribing.
  if (Movement::AbsoluteMovementController* move = movementController.Get())
    move->OnMoveStateChanged.Unsubscribe(moveListener);
}

void ControlGroup::Update() {
  // Counted in frames, not seconds: at 60 frames a second it runs twice a second, at 30 once.
  if (Engine::Time::FrameCount() % kBookkeepingPeriod == 0) Bookkeeping();
}

Movement::AbsoluteMovementController* ControlGroup::SquadMovement() const {
  return movementController.Get();
}

bool ControlGroup::SquadMoving() const {
  const Movement::AbsoluteMovementController* move = movementController.Get();
  // A squad without a movement controller counts as standing.
  return move != nullptr && move->MoveState() == MoveState::MOVE;
}

// ---- interfaces ------------------------------------------------------------------------------

SquadSoldierView ControlGroup::Soldier(size_t index) const {
  // An index out of range and a soldier whose object is gone both come back as dead with null
  // pointers, so the caller needs no separate check. The pointers in a valid view belong to the
  // soldier and must not be kept beyond his life.
  const EntitySoldier* s = index < Soldiers.size() ? Soldiers[index].Get() : nullptr;
  if (s == nullptr) return {nullptr, true, nullptr};
  return {&s->Owner(), s->Death, &s->NearEnemies()};
}

// A missing soldier counts as dead, as in Soldier(): of five entries with one missing and two
// dead, the result is 3.
int ControlGroup::DeathSoldiersCount() const {
  int n = 0;
  for (const auto& ref : Soldiers)
    if (const EntitySoldier* s = ref.Get(); s == nullptr || s->Death) ++n;
  return n;
}

// Null for an empty squad and when the object of soldier 0 is gone, so callers must check.
EntitySoldier* ControlGroup::Commander() const {
  return Soldiers.empty() ? nullptr : Soldiers[0].Get();
}

void ControlGroup::EnterEnemyBase() {
  insideEnemyBase = true;
  // The enemy list is rebuilt on entry because later searches read that list, not the scene.
  FindEnemiesOnNearBase();
}

void ControlGroup::LeaveEnemyBase() {
  // Only the flag changes here; targets, slots and speed are reset by the SignalLeaveEnemyBase
  // handler.
  insideEnemyBase = false;
}

// ---- moving to a respawn point ---------------------------------------------------------------

void ControlGroup::MoveGroupTo(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
  // Returns before the soldiers have been moved; the routine places them over the next frames.
  StartRoutine(MoveGroupRoutine(position, rotation));
}

// Switches path finding and following together. Disabling reaches the commander as well, while
// enabling gives him back his agent but not his follower.
void ControlGroup::SetSoldierNavigation(bool enabled) {
  for (const auto& ref : Soldiers) {
    EntitySoldier* s = ref.Get();
    if (s == nullptr) continue;
    if (auto* agent = s->Owner().GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(enabled);
    // The commander's follower stays off: he walks by the player's joystick.
    if (Movement::FollowController* follow = s->FollowController.Get(); follow && !(enabled && s->Commander))
      follow->SetEnabled(enabled);
  }
}

// Started again while one runs, both run to the end and the later placement wins.
Engine::Task<> ControlGroup::MoveGroupRoutine(Engine::Vector3 position, Engine::Quaternion rotation) {
  // The squad object goes first: the slots are its children and move with it, so the followers
  // later head for the new place.
  GetTransform().SetPositionAndRotation(position, rotation);
  // Off before the soldiers are placed, so that neither agent nor follower pulls them back towards
  // the old position.
  SetSoldierNavigation(false);
  // Waiting for one frame's length lets the switch-off take effect before the positions are
  // written; the second wait lets the new positions settle before navigation returns.
  co_await Engine::WaitForSeconds(Engine::Time::DeltaTime());
  // All soldiers land on the same point and spread out to their slots once they follow again.
  for (const auto& ref : Soldiers)
    if (EntitySoldier* s = ref.Get()) s->GetTransform().SetPosition(position);
  co_await Engine::WaitForSeconds(Engine::Time::DeltaTime());
  SetSoldierNavigation(true);
}

// ---- signals ---------------------------------------------------------------------------------

void ControlGroup::HandleSignal(const SignalDeathEnemy&) {
  // Soldiers who were firing at the fallen enemy need a new target.
  SearchEnemiesAndAttack();
}

void ControlGroup::HandleSignal(const SignalDeathCorvan& signal) {
  OnSoldierDied(signal);
}

void ControlGroup::HandleSignal(const SignalGeneratedEnemies&) {
  // The list must be rebuilt before the search, or the new enemies would not be found.
  FindEnemiesOnNearBase();
  SearchEnemiesAndAttack();
}

void ControlGroup::HandleSignal(const SignalUpgradeCharacter&) {
  UpdateSoldiers(false);
}

void ControlGroup::HandleSignal(const SignalUIShowDialogUpgrades&) {
  UpdateSoldiers(false);
}

void ControlGroup::HandleSignal(const SignalEnterEnemyBase& signal) {
  // SetImmunity starts no timer for the commander, so his immunity lasts until it is withdrawn.
  // That happens here when a single soldier is left on entering a base.
  if (AliveCount() == 1) ToolBox::Signals().Send(SignalRemoveCommanderImmunity{});
  // The slower or faster attack speed applies only to a base that still has to be taken; a
  // completed one is crossed at marching speed.
  if (gameSettings)
    SetMaxSpeed(signal.BaseCompleted ? gameSettings->MovingNormalSpeed : gameSettings->MovingAttackSpeed);
}

void ControlGroup::HandleSignal(const SignalLeaveEnemyBase& signal) {
  // Targets are dropped before the soldiers are sent back to their run slots, so nobody marches
  // off still attacking.
  for (const auto& ref : Soldiers)
    if (EntitySoldier* s = ref.Get()) s->ClearAttack();
  if (!signal.BaseCompleted) nearEnemies.clear();
  SetTargets(targetsRun, false);
  if (gameSettings) SetMaxSpeed(gameSettings->MovingNormalSpeed);
}

void ControlGroup::HandleSignal(const SignalEnterHealingZone&) {
  ToolBox::Signals().Send(SignalSetImmunityCorvan{});
  EnterHealingZone();
}

void ControlGroup::HandleSignal(const SignalAbilityGrenade&) {
  ThrowGrenade();
}

void ControlGroup::HandleSignal(const SignalAbilityAirStrike&) {
  CallAirStrike();
}

void ControlGroup::HandleSignal(const SignalUIRevive&) {
  // The squad is moved to the spawn point before it is revived. Without a level controller it is
  // still revived, on the spot where it fell.
  if (ToolBox::Has<GameController>())
    ToolBox::Get<GameController>()->MoveToLastSpawnPoint();
  else
    logger.LogError("a revive without a level controller: the squad stays where it is");
  Healing(true, true);
}

void ControlGroup::HandleSignal(const UI::SignalOnClickButtonRecovery&) {
  // Unlike a revive, this neither moves the squad nor asks for the ranks to be saved.
  Healing(true, false);
}

void ControlGroup::HandleSignal(const SignalFindNewShelter&) {
  // Sent by EntitySoldier::BulletAttack when a spot breaks. The soldier has left it by then, so he
  // can be given another.
  FindShelters();
}

void ControlGroup::HandleSignal(const SignalEnemyBaseCompleted&) {
  // With the base taken there is nothing left to fight here, so the squad returns to its marching
  // formation.
  SetTargets(targetsRun, false);
}

}  // namespace Corvans::Controllers
