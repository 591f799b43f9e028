#pragma once
// Where a soldier holds its weapon in each pose: anchors on the soldier model.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Data::Items {

class DataWeaponPositions : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> Idle;
  Engine::Ref<Engine::SceneObject> Moving;
  Engine::Ref<Engine::SceneObject> Shooting;
  Engine::Ref<Engine::SceneObject> ShootingProne;
  Engine::Ref<Engine::SceneObject> ShootingStanding;
  Engine::Ref<Engine::SceneObject> Death;

  static void Describe(Engine::TypeBuilder<DataWeaponPositions>& t);
};

}  // namespace Corvans::Data::Items
