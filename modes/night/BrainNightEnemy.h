#pragma once
// The perception of a night mission's patrolling enemy. Its view is the trigger volume on its
// object; player characters (colliders tagged "Player" or "Corvans") in it build suspicion in
// game time, which drains while nobody is in view. Suspicion reaching the danger time, or a
// seen character closer than the minimal distance, raises the alarm (SignalCorvanDetected);
// from then on every enemy stops looking and turns to its last seen character, if any.
//
// The "AlarmIndicator" child shows the state through its animator's triggers "disabled",
// "appear" and "alarm", and through its children "Suspicious" and "Alarm" when it has them.
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsModes.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class Collider;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Movement {
class FollowPathController;
}

namespace Corvans::Entities {

class BrainNightEnemy : public Plovex::Controllers::SignalReceiver,
                        public Plovex::Common::IReceive<SignalCorvanDetected> {
 public:
  int CorvansCount = 0;

  static void Describe(Engine::TypeBuilder<BrainNightEnemy>& t);

  float DangerTimer() const { return dangerTimer; }
  bool FoundPlayer() const { return foundPlayer; }
  bool IsDanger() const { return isDanger; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
  void HandleSignal(const SignalCorvanDetected& signal) override;

 private:
  enum class Look { DISABLED, APPEAR, ALARM };
  static bool IsPlayerCharacter(const Engine::SceneObject& o);
  void SetLook(Look look);
  void FacePlayer();

  Engine::Ref<Movement::FollowPathController> followPathController;
  Engine::Ref<Engine::Animator> alarmAnimator;
  Engine::Ref<Engine::SceneObject> alarmIndicator;
  Engine::Ref<Engine::SceneObject> player;
  bool foundPlayer = false;
  float dangerTimer = 0;
  float dangerTime = 2;
  bool isDanger = false;
  float minDistance = 1;
};

}  // namespace Corvans::Entities
