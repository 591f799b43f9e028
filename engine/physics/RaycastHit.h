#pragma once
// What a ray query found. The collider pointer is valid for the current call only: keep a
// Ref<Collider> to hold on to it.
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;  // of the surface, pointing out of the collider
  float distance = 0;
};

}  // namespace Engine
