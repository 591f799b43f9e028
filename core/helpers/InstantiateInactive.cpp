#include "core/helpers/InstantiateInactive.h"

#include "engine/data/Template.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectCloner.h"

namespace Plovex::Helpers {

Engine::SceneObject* InstantiateInactive(const Engine::Template& tmpl, Engine::SceneObject* parent) {
  std::unique_ptr<Engine::SceneObject> copy = Engine::ObjectCloner::Clone(tmpl.Prototype());
  copy->SetActive(false);  // before it joins the scene, so nothing in it wakes
  Engine::SceneObject* raw = copy.get();
  Engine::SceneObject::Adopt(std::move(copy), parent, Engine::Runtime::Current()->ActiveScene());
  return raw;
}

}  // namespace Plovex::Helpers
