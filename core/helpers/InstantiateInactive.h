#pragma once
// A copy of a template made inactive: none of its components is created or enabled inside the
// call; they wake when the copy is first activated (pool fills, healing points, bullets).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
class Template;
}  // namespace Engine

namespace Plovex::Helpers {

Engine::SceneObject* InstantiateInactive(const Engine::Template& tmpl, Engine::SceneObject* parent);

}  // namespace Plovex::Helpers
