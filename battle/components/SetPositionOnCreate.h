#pragma once
// Puts its object where TargetPosition stands (position and rotation) when it is created.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Components {

class SetPositionOnCreate : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> TargetPosition;

  static void Describe(Engine::TypeBuilder<SetPositionOnCreate>& t);
  void Awake() override;
};

}  // namespace Corvans::Components
