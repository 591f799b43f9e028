#pragma once
// Drives everything that walks: reads a two-axis joystick input every frame, turns its object
// towards the input's direction on the ground plane and moves it forward. An object facing away
// from its heading turns on the spot and speeds up as it comes round. Who feeds the input
// decides who is in control (the player's joystick, or a follower's virtual one).
//
// State changes are told to OnMoveStateChanged: a stop after moving is told only once the
// object has stood still for MoveToStopSmoothingTime seconds (a short halt tells nothing);
// every other change is told at once.
#include "battle/movement/MoveState.h"
#include "core/tools/Event.h"
#include "core/tools/PlovexLogger.h"
#include "engine/input/JoystickInput.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class PhysicsBody;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Movement {

class AbsoluteMovementController : public Engine::Component {
 public:
  Engine::Ref<Engine::JoystickInput> Joystick;
  float MaxSpeed = 1;                    // units per second
  bool Acceleration = false;             // speed ramps instead of jumping
  float Drag = 1;                        // ramp per second; braking is twice as fast
  bool RotateByX = false;                // tilt forward with speed
  float MaxRotationX = 0;                // tilt at full speed, degrees
  float RotationSpeed = 1;               // turn rate factor
  float MovementTolerance = 0.01f;       // input magnitude below which there is none
  float MoveToStopSmoothingTime = 0.25f; // seconds before a stop is told
  float DefaultY = 0;                    // the object's height, always
  bool FollowingSoldier = false;         // speed scales with the input's magnitude
  bool ShowJoystickValues = false;
  Plovex::Common::Event<Movement::MoveState> OnMoveStateChanged;

  static void Describe(Engine::TypeBuilder<AbsoluteMovementController>& t);

  void SetState(Movement::MoveState state);
  float Speed() const { return speed; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Stop();
  void Move(const Engine::Vector3& input, float dt);
  void UpdateTilt();

  Movement::MoveState moveState = Movement::MoveState::STOP;
  float speed = 0;
  Engine::Quaternion lookRotation = Engine::Quaternion::Identity();
  Engine::Ref<Engine::PhysicsBody> body;
  bool bodyFound = false;
  unsigned stopGeneration = 0;  // a newer change voids a stop still waiting to be told
  Plovex::Common::PlovexLogger logger{"AbsoluteMovementController", false};

 public:
  // Declared last: inside the class the name means the current state from here on.
  Movement::MoveState MoveState() const { return moveState; }
};

}  // namespace Corvans::Movement
