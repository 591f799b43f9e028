/*
 * Creates the object's private bus and keeps the entity itself subscribed from Awake until
 * OnDestroy.
 */
#include "battle/entities/Entity.h"

namespace Corvans::Entities {

Entity::Entity() : localSignals(std::make_unique<Plovex::Common::ToolSignals>()) {}

void Entity::Awake() { localSignals->Add(*this); }

void Entity::OnDestroy() { localSignals->Remove(*this); }

}  // namespace Corvans::Entities
