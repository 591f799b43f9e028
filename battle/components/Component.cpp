/*
 * Finds the Entity once, in Awake, and joins its bus; the stored ref is resolved again on every
 * LocalSignals call. A subclass overriding Awake or OnDestroy must call these versions to stay
 * registered correctly.
 */
#include "battle/components/Component.h"

#include "battle/entities/Entity.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Components {

Plovex::Common::ToolSignals* Component::LocalSignals() const {
  Entities::Entity* e = entity.Get();
  return e ? &e->LocalSignals() : nullptr;
}

void Component::Awake() {
  entity = Owner().GetComponent<Entities::Entity>();
  if (Plovex::Common::ToolSignals* bus = LocalSignals()) bus->Add(*this);
}

void Component::OnDestroy() {
  // An entity going first takes its bus with it.
  if (Plovex::Common::ToolSignals* bus = LocalSignals()) bus->Remove(*this);
}

}  // namespace Corvans::Components
