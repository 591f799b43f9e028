#pragma once
// Marks an object as moved by code, with velocities that game code may read and zero. A body
// makes the solid colliders of its object and of the objects below it movers, which static
// solid colliders push back. Kinematic by default: the world never moves a kinematic body by
// its velocities (only out of walls). A body that is not kinematic drifts by its velocities
// each physics step, with no forces and no gravity.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class PhysicsBody : public Component {
 public:
  Vector3 Velocity;         // world units per second
  Vector3 AngularVelocity;  // radians per second about the world axes
  bool IsKinematic = true;

  ~PhysicsBody() override;
  static void Describe(TypeBuilder<PhysicsBody>& t);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  int slot_ = -1;  // place in the world's body list while registered
};

}  // namespace Engine
