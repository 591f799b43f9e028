/*
 * Tests the object's own components in order with a cross-cast to IVictim; parents and children
 * are not searched.
 */
#include "battle/components/IVictim.h"

#include "engine/scene/SceneObject.h"

namespace Corvans::Components {

IVictim* GetVictim(const Engine::SceneObject& object) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Engine::Component* c = object.ComponentAt(i);
    if (!c->IsAlive()) continue;
    if (auto* victim = dynamic_cast<IVictim*>(c)) return victim;
  }
  return nullptr;
}

}  // namespace Corvans::Components
