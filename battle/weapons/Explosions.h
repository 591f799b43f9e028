#pragma once
// An explosion where a grenade or an air strike goes off: the damage volume
// (GameSettings.TemplateExplosion, which destroys itself) and the pooled blast EXPLOSSION_4.
#include "engine/math/Vector3.h"

namespace Corvans::Entities {

class EntityExplosion;

// The damage object, or null (and an error in the log) without a template.
EntityExplosion* CreateExplosion(const Engine::Vector3& position, int soldierId, float attack);

}  // namespace Corvans::Entities
