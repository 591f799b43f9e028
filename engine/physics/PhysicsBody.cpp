/*
 * Enrols a body in the current physics world when enabled and takes it out when disabled, doing
 * nothing while no world exists.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void PhysicsBody::Describe(TypeBuilder<PhysicsBody>& t) {
  t.Field("Velocity", &PhysicsBody::Velocity)
      .Field("AngularVelocity", &PhysicsBody::AngularVelocity)
      .Field("IsKinematic", &PhysicsBody::IsKinematic);
}

PhysicsBody::~PhysicsBody() {
  // DropBody only unlists the body, so no object tree is walked during destruction.
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && slot_ >= 0) w->DropBody(*this);
}

void PhysicsBody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void PhysicsBody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && slot_ >= 0) w->RemoveBody(*this);
}

}  // namespace Engine
