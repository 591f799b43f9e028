/*
 * Moves its object by joystick input, setting the transform directly. Each Update turns the stick
 * into a speed, at once or gradually depending on Acceleration, and Move then turns the object and
 * advances it along its own forward direction. SetState tells listeners when walking starts or
 * stops, and holds back a stop for the smoothing time.
 */
#include "battle/movement/AbsoluteMovementController.h"

#include <cmath>
#include <string>

#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/time/Time.h"

namespace Corvans::Movement {

using Engine::Quaternion;
using Engine::Vector3;
using State = Corvans::Movement::MoveState;

void AbsoluteMovementController::Describe(Engine::TypeBuilder<AbsoluteMovementController>& t) {
  using C = AbsoluteMovementController;
  t.Field("Joystick", &C::Joystick)
      .Field("MaxSpeed", &C::MaxSpeed)
      .Field("Acceleration", &C::Acceleration)
      .Field("Drag", &C::Drag)
      .Field("RotateByX", &C::RotateByX)
      .Field("MaxRotationX", &C::MaxRotationX)
      .Field("RotationSpeed", &C::RotationSpeed)
      .Field("MovementTolerance", &C::MovementTolerance)
      .Field("MoveToStopSmoothingTime", &C::MoveToStopSmoothingTime)
      .Field("DefaultY", &C::DefaultY)
      .Field("FollowingSoldier", &C::FollowingSoldier)
      .Field("ShowJoystickValues", &C::ShowJoystickValues);
}

void AbsoluteMovementController::Start() {
  body = Owner().GetComponent<Engine::PhysicsBody>();
  bodyFound = body.Get() != nullptr;
}

void AbsoluteMovementController::Update() {
  if (bodyFound) {
    if (Engine::PhysicsBody* b = body.Get()) {
      // Cleared every frame so that velocity left by contacts does not add to the movement made
      // here.
      b->Velocity = Vector3::Zero();
      b->AngularVelocity = Vector3::Zero();
    }
  }
  const Engine::JoystickInput* stick = Joystick.Get();
  const Vector3 input = stick ? Vector3{stick->Horizontal(), 0, stick->Vertical()} : Vector3::Zero();
  if (ShowJoystickValues) logger.LogDebug("joystick " + std::to_string(input.x) + " x " + std::to_string(input.z));
  const float magnitude = input.Magnitude();
  const float dt = Engine::Time::DeltaTime();

  if (magnitude < MovementTolerance) {
    // Braking is twice as quick as speeding up: with Drag 10 and a frame of 0.02 s, speed grows by
    // 0.2 and falls by 0.4. From 0.3 it drops below zero and is set to 0 as the object stops.
    if (Acceleration && speed > 0) speed -= 2 * Drag * dt;  // coasts while braking
    if (!Acceleration || speed <= 0) {
      speed = 0;
      SetState(State::STOP);
      if (Acceleration) UpdateTilt();
      return;
    }
  } else if (!Acceleration) {
    // A follower's speed scales with its input: MaxSpeed 5 and magnitude 0.6 give 3. Others go at
    // full speed once past the tolerance.
    speed = FollowingSoldier ? MaxSpeed * magnitude : MaxSpeed;
    if (speed == 0) {
      SetState(State::STOP);
      return;
    }
  } else if (speed < MaxSpeed) {
    speed += Drag * dt;
  }
  Move(input, dt);
}

void AbsoluteMovementController::Move(const Vector3& input, float dt) {
  UpdateTilt();
  SetState(State::MOVE);
  // While coasting the input is too small to give a heading, so the last one is kept.
  if (input.Magnitude() >= MovementTolerance) lookRotation = Quaternion::LookRotation(input);
  Engine::Transform& t = GetTransform();
  const Quaternion rotation = Quaternion::Slerp(t.Rotation(), lookRotation, RotationSpeed * dt);
  t.SetRotation(rotation);
  // Facing away from the heading, it turns on the spot; the speed comes as it turns round.
  const float angle = Quaternion::Angle(rotation, lookRotation) * Engine::Mathf::Deg2Rad;
  // The factor is 1 when facing the heading, 0.5 at 90 degrees and 0 at 180.
  Vector3 position = t.Position() + t.Forward() * ((std::cos(angle) + 1) / 2 * speed * dt);
  position.y = DefaultY;
  t.SetPosition(position);
}

void AbsoluteMovementController::UpdateTilt() {
  if (!RotateByX) return;
  Engine::Transform& t = GetTransform();
  Vector3 euler = t.EulerAngles();
  // The tilt follows the speed: MaxRotationX 10 at half of MaxSpeed gives 5 degrees.
  euler.x = MaxSpeed != 0 ? MaxRotationX * speed / MaxSpeed : 0;
  t.SetEulerAngles(euler);
}

// The state changes at once, but a stop after moving is reported late if the object is active.
// Moving again within that time reports MOVE straight away, so listeners can hear MOVE twice with
// no STOP between.
void AbsoluteMovementController::SetState(State state) {
  if (state == moveState) return;
  const State previous = moveState;
  moveState = state;
  // Each change outdates the timers before it: a stop numbered 5 stays silent once a new move has
  // made it 6.
  const unsigned generation = ++stopGeneration;
  if (previous == State::MOVE && state == State::STOP && Owner().ActiveInHierarchy()) {
    // Told only if nothing changed meanwhile: a halt shorter than the smoothing tells nothing.
    Plovex::Common::Tools::StartTimer(*this, MoveToStopSmoothingTime, [this, generation] {
      if (generation == stopGeneration && moveState != State::MOVE) OnMoveStateChanged.Raise(moveState);
    });
    return;
  }
  OnMoveStateChanged.Raise(state);
}

// Only the state changes; speed keeps its value, so with Acceleration on it carries over to the
// next Update.
void AbsoluteMovementController::OnDisable() { SetState(State::STOP); }

}  // namespace Corvans::Movement
