#include "battle/components/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Corvans::Components {

void LookAtCamera::Start() { camera = Engine::Camera::Main(); }

void LookAtCamera::LateUpdate() {
  if (!camera) camera = Engine::Camera::Main();
  if (Engine::Camera* c = camera.Get()) GetTransform().LookAt(c->GetTransform().Position());
}

}  // namespace Corvans::Components
