#include "core/behaviour/Entity.h"

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace Plovex::Behaviour {

Entity::Entity() : signals(std::make_unique<Common::ToolSignals>()) {}

Entity::~Entity() {
  if (subscribed) Common::ToolBox::Signals().Remove(*this);
}

void Entity::Describe(Engine::TypeBuilder<Entity>& t) {
  t.Field("PoolId", &Entity::PoolId).Field("ReceiveSignals", &Entity::ReceiveSignals);
}

void Entity::OnEnable() {
  if (ReceiveSignals) {
    Common::ToolBox::Signals().Add(*this);
    subscribed = true;
  }
  OnEnabled();
}

void Entity::OnDisable() {
  OnDisabled();
  if (subscribed) {
    Common::ToolBox::Signals().Remove(*this);
    subscribed = false;
  }
}

Behaviour::~Behaviour() {
  Leave();
}

void Behaviour::OnEnable() {
  entity = Owner().GetComponent<Entity>();
  if (Entity* e = entity.Get()) e->Signals().Add(*this);
  OnEnabled();
}

void Behaviour::OnDisable() {
  OnDisabled();
  Leave();
}

void Behaviour::Leave() {
  // The entity may be marked for destruction already (its bus is still there until it is
  // freed), or gone, and its bus with it.
  auto* e = static_cast<Entity*>(Engine::ObjectTable::ResolveEvenIfDying(entity.Handle()));
  if (e != nullptr) e->Signals().Remove(*this);
  entity.Reset();
}

}  // namespace Plovex::Behaviour
