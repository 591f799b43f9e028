#pragma once
// Creating, copying, finding and destroying scene objects of the running engine.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Object;
class Template;

// A new empty object, active, under `parent` or at the root of the active scene.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

// How a copy starts. AsOriginal: active if its original is, its components woken and enabled
// inside the copy call. Inactive: the copy's root is made inactive before it joins the scene,
// so no creation or enable call runs until something activates it (pool fills, bullets and
// healing points made ahead of use).
enum class CopyActivation { AsOriginal, Inactive };

// Copies of a template or of a live subtree. The copy keeps the original's local transform
// under `parent`.
SceneObject* Instantiate(const Template& tmpl, SceneObject* parent = nullptr,
                         CopyActivation activation = CopyActivation::AsOriginal);
SceneObject* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr,
                         CopyActivation activation = CopyActivation::AsOriginal);
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                         CopyActivation activation = CopyActivation::AsOriginal);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr,
                         CopyActivation activation = CopyActivation::AsOriginal);

// Marks an object (with its subtree) or a component for destruction at the end of the frame,
// or after `delaySeconds` of game time. References read null from the moment it is marked.
void Destroy(Object* target, float delaySeconds = 0.0f);

// Moves the object's root into the scene that survives scene loads.
void DontDestroyOnLoad(SceneObject* obj);

// An active object by name or path, in the active scene and then among the survivors.
SceneObject* FindObject(std::string_view nameOrPath);

// Every component of type T in the loaded scenes, in scene-tree order.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  for (Scene* s : {&rt->ActiveScene(), &rt->PersistentScene()})
    for (size_t i = 0; i < s->RootCount(); ++i) s->Root(i)->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  std::vector<T*> found;
  FindObjectsOfType(found, includeInactive);
  return found.empty() ? nullptr : found.front();
}

}  // namespace Engine
