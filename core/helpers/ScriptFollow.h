#pragma once
// A camera follower that keeps its offset to the followed object on the axes Direction
// enables, easing by SmoothSpeed each frame (no border, no start delay).
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Plovex::Helpers {

class ScriptFollow : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> GO;
  Engine::Vector3 Direction;  // a component above 0 follows that axis
  float SmoothSpeed = 0.1f;   // fraction of the way per frame

  static void Describe(Engine::TypeBuilder<ScriptFollow>& t);

  // The offset becomes self − GO, with x zeroed when ignoreXDif.
  void RecalculateDif(bool ignoreXDif);
  const Engine::Vector3& Dif() const { return dif; }

  void Awake() override;
  void LateUpdate() override;

 private:
  Engine::Vector3 dif;
  bool difCalculated = false;
};

}  // namespace Plovex::Helpers
