#pragma once
// A part of a battle entity that listens on the entity's private bus (the Entity on the same
// object), from its creation to its destruction.
#include "core/signals/IReceive.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Plovex::Common {
class ToolSignals;
}

namespace Corvans::Entities {
class Entity;
}

namespace Corvans::Components {

class Component : public Engine::Component, public virtual Plovex::Common::IRecieve {
 public:
  // The entity's bus; null when the object has no Entity (or it is gone).
  Plovex::Common::ToolSignals* LocalSignals() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Entities::Entity> entity;
};

}  // namespace Corvans::Components
