/*
 * Ties the hostage's looks to its walking. Awake finds the follower, the mover and the animator
 * and subscribes to the mover; from then on each reported change of move state rewrites the three
 * animator flags together.
 */
#include "battle/entities/EntityHostage.h"

#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/FollowController.h"
#include "battle/movement/MoveState.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Entities {

using Movement::MoveState;

const HostageAnimations& HostageAnimations::Get() {
  // Hashed once, on the first call, and shared by every hostage afterwards.
  static const HostageAnimations table{Engine::Animator::StringToHash("isWaving"),
                                       Engine::Animator::StringToHash("isRunning"),
                                       Engine::Animator::StringToHash("isTexting")};
  return table;
}

void EntityHostage::Describe(Engine::TypeBuilder<EntityHostage>&) {}

Movement::AbsoluteMovementController* EntityHostage::MovementController() const {
  return movementController.Get();
}

void EntityHostage::Awake() {
  FollowController = Owner().GetComponent<Movement::FollowController>();
  movementController = Owner().GetComponent<Movement::AbsoluteMovementController>();
  animator = Owner().GetComponentInChildren<Engine::Animator>(true);
  if (Movement::AbsoluteMovementController* move = movementController.Get()) {
    move->SetEnabled(true);
    // Both live on this object and go together.
    move->OnMoveStateChanged.Subscribe([this](MoveState state) { OnMoveStateChanged(state); });
  }
}

void EntityHostage::OnMoveStateChanged(MoveState state) {
  Engine::Animator* a = animator.Get();
  // Without an animator the hostage still walks; only its flags go unset.
  if (a == nullptr) return;
  const HostageAnimations& flags = HostageAnimations::Get();
  const bool moving = state == MoveState::MOVE;
  a->SetBool(flags.IsTexting, !moving);
  // Cleared in both states: the first report ends the waving, and nothing in this class starts it
  // again.
  a->SetBool(flags.IsWaving, false);
  a->SetBool(flags.IsRunning, moving);
}

}  // namespace Corvans::Entities
