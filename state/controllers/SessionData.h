#pragma once
// The values that live only for one level scene.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Controllers {

class SessionData : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> EnemiesParent;
  bool BonusLevel = false;
  int CurrentBaseIndex = 0;
  bool MovingStarted = false;

  static void Describe(Engine::TypeBuilder<SessionData>& t);
};

}  // namespace Corvans::Controllers
