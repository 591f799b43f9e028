#pragma once
// Destroys its object DestroyTime seconds after it is enabled (never when DestroyTime is -1).
// The countdown is a delayed action of this component: it stops with the object.
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Components {

class LifeTimeObject : public Engine::Component {
 public:
  float DestroyTime = -1;

  static void Describe(Engine::TypeBuilder<LifeTimeObject>& t);
  void StartDestroyTimer(float time);
  void OnEnable() override;
};

}  // namespace Corvans::Components
