#pragma once
// A hostage held in a jail (EntityJail). It walks with the movement controller of its object,
// fed by its follower: once freed it goes to the jail's exit point and then follows the one
// ahead of it in the queue behind its rescuer. Standing it texts, walking it runs (the
// animator's flags "isTexting", "isWaving", "isRunning"); it waves until it first moves.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Movement {
class AbsoluteMovementController;
class FollowController;
enum class MoveState;
}  // namespace Corvans::Movement

namespace Corvans::Entities {

struct HostageAnimations {
  int IsWaving, IsRunning, IsTexting;
  static const HostageAnimations& Get();
};

class EntityHostage : public Engine::Component {
 public:
  Engine::Ref<Movement::FollowController> FollowController;

  static void Describe(Engine::TypeBuilder<EntityHostage>& t);

  void OnMoveStateChanged(Movement::MoveState state);
  Movement::AbsoluteMovementController* MovementController() const;

  void Awake() override;

 private:
  Engine::Ref<Movement::AbsoluteMovementController> movementController;
  Engine::Ref<Engine::Animator> animator;
};

}  // namespace Corvans::Entities
