#pragma once
// What a target base asks of the one who attacks it from above (the helicopter of a timed
// mission, which sits in a layer above the battle): the base hands over its living targets while
// the attacker is over it and takes them back when it leaves or falls. Found in the registry.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Entities {

class ITargetBaseAttacker {
 public:
  virtual ~ITargetBaseAttacker() = default;
  // Replaces what the attacker knows of `base`'s targets with a copy of `targets`.
  virtual void SetTargets(Engine::SceneObject& base, const std::vector<Engine::Ref<Engine::SceneObject>>& targets) = 0;
  // Forgets the current target and `base`'s targets.
  virtual void ClearAttack(Engine::SceneObject& base) = 0;
  // The attacker's object: what the base's soldiers aim at.
  virtual Engine::SceneObject* AttackerObject() = 0;
};

}  // namespace Corvans::Entities
