/*
 * Feeds the offset to a known target into the virtual joystick on each Update. SetFollowObject and
 * ForgetFollowObject change the target, and LiveTarget is the one gate through which Update reads
 * it. Both changes raise targetGeneration, which the delayed activation compares before it takes
 * effect.
 */
#include "battle/movement/FollowController.h"

#include <utility>

#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/CustomJoystick.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Corvans::Movement {

void FollowController::Describe(Engine::TypeBuilder<FollowController>& t) {
  t.Field("FollowObject", &FollowController::FollowObject).Field("KnowFollowObject", &FollowController::KnowFollowObject);
}

void FollowController::Init() {
  if (initlized) return;
  initlized = true;
  movementController = Owner().GetComponent<AbsoluteMovementController>();
  customJoystick = Owner().GetComponent<CustomJoystick>();
  if (movementController && customJoystick) movementController->Joystick = customJoystick.Get();
}

void FollowController::SetFollowObject(Engine::SceneObject* target) {
  KnowFollowObject = false;
  FollowObject = target;
  Init();
  // Init joins the two only once, so this takes the movement back if another controller has set
  // its Joystick since.
  if (movementController && customJoystick) movementController->Joystick = customJoystick.Get();
  const unsigned generation = ++targetGeneration;
  if (Owner().ActiveInHierarchy()) {
    Plovex::Common::Tools::NextFrame(*this, [this, generation] {
      if (generation == targetGeneration) KnowFollowObject = true;
    });
  } else {
    KnowFollowObject = true;
  }
}

// Leaves the joystick's last input standing; LiveTarget zeroes it separately when the target is
// gone.
void FollowController::ForgetFollowObject() {
  ++targetGeneration;
  FollowObject.Reset();
  KnowFollowObject = false;
}

Engine::SceneObject* FollowController::LiveTarget() {
  if (!KnowFollowObject) return nullptr;
  // FollowObject and KnowFollowObject can also be filled from described data without
  // SetFollowObject, so the components may not have been fetched yet.
  Init();
  Engine::SceneObject* target = FollowObject.Get();
  if (target == nullptr) {
    ForgetFollowObject();
    if (CustomJoystick* stick = customJoystick.Get()) stick->UpdateDirection(0, 0);
  }
  return target;
}

void FollowController::Update() {
  Engine::SceneObject* target = LiveTarget();
  CustomJoystick* stick = customJoystick.Get();
  if (target == nullptr || stick == nullptr) return;
  const Engine::Vector3 offset = target->GetTransform().Position() - GetTransform().Position();
  // The exchange empties ManOnPoint before the call, so a callback can set a new one without
  // losing it.
  if (stick->UpdateDirection(offset) && ManOnPoint) std::exchange(ManOnPoint, nullptr)();
}

}  // namespace Corvans::Movement
