#include "core/behaviour/Entity.h"

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace Plovex::Behaviour {

Entity::Entity() : signals(std::make_unique<Common::ToolSignals>()) {}

void Entity::Describe(Engine::TypeBuilder<Entity>& t) {
  t.Field("PoolId", &Entity::PoolId).Field("ReceiveSignals", &Entity::ReceiveSignals);
}

void Entity::OnEnable() {
  if (ReceiveSignals) Common::ToolBox::Signals().Add(*this);
}

void Entity::OnDisable() {
  if (ReceiveSignals) Common::ToolBox::Signals().Remove(*this);
}

void Behaviour::OnEnable() {
  entity = Owner().GetComponent<Entity>();
  if (Entity* e = entity.Get()) e->Signals().Add(*this);
}

void Behaviour::OnDisable() {
  // The entity may have gone first; its bus went with it.
  if (Entity* e = entity.Get()) e->Signals().Remove(*this);
  entity.Reset();
}

}  // namespace Plovex::Behaviour
