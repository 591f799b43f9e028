#pragma once
// A pooled effect that plays when it is taken and goes back to the common pool by itself
// ReturnTime seconds later (never when ReturnTime is -1), if it is still active then.
#include "battle/pool/EntityType.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Pool {

class PoolableObject : public Engine::Component {
 public:
  EntityType Type = EntityType::NONE;
  float ReturnTime = -1;

  static void Describe(Engine::TypeBuilder<PoolableObject>& t);
  void OnEnable() override;

 private:
  unsigned useCount = 0;  // a timer of an earlier use does nothing
};

// Returns `object` to the scene's common pool as `type` (the object's own return timers use it).
void ReturnToPool(EntityType type, Engine::SceneObject& object);

}  // namespace Corvans::Pool
