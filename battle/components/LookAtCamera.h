#pragma once
// Turns its object towards the main camera every frame (world labels and bars).
#include "engine/scene/Component.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Camera;
}

namespace Corvans::Components {

class LookAtCamera : public Engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Ref<Engine::Camera> camera;
  Engine::Vector3 lastEye, lastAt;
  bool turned = false;
};

}  // namespace Corvans::Components
