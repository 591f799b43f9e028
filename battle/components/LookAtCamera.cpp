#include "battle/components/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Corvans::Components {

void LookAtCamera::Start() { camera = Engine::Camera::Main(); }

void LookAtCamera::LateUpdate() {
  if (!camera) camera = Engine::Camera::Main();
  Engine::Camera* c = camera.Get();
  if (c == nullptr) return;
  Engine::Transform& t = GetTransform();
  const Engine::Vector3 eye = c->GetTransform().Position();
  const Engine::Vector3 at = t.Position();
  // Bars of soldiers standing in a fight under a settled camera: nothing to turn. A parent
  // that turned moves the bar too (it sits above the figure's pivot), so position says enough.
  if (turned && eye == lastEye && at == lastAt) return;
  t.LookAt(eye);
  lastEye = eye;
  lastAt = at;
  turned = true;
}

}  // namespace Corvans::Components
