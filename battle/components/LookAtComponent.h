#pragma once
// Turns its object towards a target every frame while looking is on (the retreat arrow).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Components {

class LookAtComponent : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> LookAt;

  static void Describe(Engine::TypeBuilder<LookAtComponent>& t);
  void SetLookAt(Engine::SceneObject* target);
  void Clear();
  bool Looking() const { return look; }

  void Update() override;

 private:
  bool look = false;
};

}  // namespace Corvans::Components
