#pragma once
// Idle copies of object templates, kept for reuse. Filling a template's list makes inactive
// copies; taking one activates it (or, when none is idle, makes a fresh active copy that is
// tracked only once it is returned); returning deactivates it and puts it at the end of its
// template's list. Registered per scene by the scene start-up; copies live in the scene.
// Taking and returning allocate nothing once a list has grown to its size.
#include <unordered_map>
#include <vector>

#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Plovex::Helpers {

class Pool : public Engine::Asset {
 public:
  static void Describe(Engine::TypeBuilder<Pool>& t);

  // Replaces the template's idle list with `count` inactive copies (under `parent` if given).
  void Instantiate(const Engine::Template& tmpl, int count, Engine::SceneObject* parent = nullptr);
  Engine::SceneObject* Create(const Engine::Template& tmpl);
  template <class T>
  T* Create(const Engine::Template& tmpl) {
    Engine::SceneObject* o = Create(tmpl);
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Return(const Engine::Template& tmpl, Engine::SceneObject& object);
  void Clear();

  // Idle copies of a template (tests and tools).
  size_t IdleCount(const Engine::Template& tmpl) const;

 private:
  std::unordered_map<const Engine::Template*, std::vector<Engine::Ref<Engine::SceneObject>>> items;
  Common::PlovexLogger logger{"Pool", true};
};

}  // namespace Plovex::Helpers
