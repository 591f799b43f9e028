#pragma once
// Steers its object straight at a target object by feeding the offset to the object's virtual
// joystick, which drives the object's movement. Arrival (within the joystick's Sensitivity)
// fires ManOnPoint once; a caller re-arms it.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Movement {

class AbsoluteMovementController;
class CustomJoystick;

class FollowController : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> FollowObject;
  bool KnowFollowObject = false;
  std::function<void()> ManOnPoint;  // one-shot, cleared when it fires

  static void Describe(Engine::TypeBuilder<FollowController>& t);

  // Takes effect on the next frame while the object is active, at once otherwise.
  void SetFollowObject(Engine::SceneObject* target);
  void ForgetFollowObject();
  // Once: takes the movement and the virtual joystick of the object and joins them.
  void Init();

  void Update() override;

 protected:
  // The target while one is known and alive; a target that is gone is forgotten.
  Engine::SceneObject* LiveTarget();

  bool initlized = false;
  Engine::Ref<AbsoluteMovementController> movementController;
  Engine::Ref<CustomJoystick> customJoystick;

 private:
  unsigned targetGeneration = 0;  // a newer target or a forget voids a pending one
};

}  // namespace Corvans::Movement
