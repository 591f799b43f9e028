#pragma once
// A node of the scene tree: a name, a tag, an active flag, a transform, ordered children and
// components. The scene owns its roots, each object owns its children and components.
// An object that is inactive, or under an inactive parent, gets no lifecycle calls.
//
// An object destroyed on its own leaves its parent's children (and the scene's roots) for
// every lookup at once: Child, ChildCount, SiblingIndex and Find skip it from the Destroy
// call on. It stays allocated, with its parent and pose, until the destroy phase of the frame
// frees it; its own subtree goes with it and is still there for its destroy calls.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeOf.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name = "New Object");
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Immediate: components of the subtree are woken, enabled or disabled inside this call.
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  // Moves this object under `parent` (null: to the root of its scene), as the last child.
  // With worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size() - leftChildren_; }
  SceneObject* Child(size_t i) const {
    return leftChildren_ == 0 ? children_[i].get() : Present(children_, i);
  }
  // Index among the parent's children (or among the scene's roots); -1 once destroyed.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  bool IsChildOf(const SceneObject& ancestor) const;
  SceneObject& Root();

  // Descendant by relative path ("Weapon" or "Boss Settings/Start Point"), inactive included.
  SceneObject* Find(std::string_view path) const;
  // Names from the root down, joined by "/".
  std::string Path() const;

  // Attaches a detached object (a fresh copy) under `parent`, or as a root of `scene`.
  static SceneObject* Adopt(std::unique_ptr<SceneObject> obj, SceneObject* parent, Scene& scene);
  // Moves a root object to another loaded scene.
  void MoveToScene(Scene* scene);
  // Destroyed, and out of its parent's children for lookups, until it is freed.
  bool HasLeftHierarchy() const { return leftHierarchy_; }
  // The i-th of `list` that has not left the hierarchy.
  static SceneObject* Present(const std::vector<std::unique_ptr<SceneObject>>& list, size_t i);

  Scene* GetScene() const { return scene_; }
  // Part of a loaded scene (as opposed to a template's prototype or a detached copy).
  bool IsLive() const { return live_; }

  template <class T>
  T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    AttachComponent(std::move(c), TypeOf<T>());
    return raw;
  }
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t i) const { return components_[i].get(); }

 private:
  friend class ComponentLifecycle;
  friend class ObjectCloner;
  friend class Runtime;
  friend class Scene;
  friend class Transform;

  Component* AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type);
  std::unique_ptr<SceneObject> DetachFromContainer();
  void AttachTo(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self);
  void SetSceneRecursive(Scene* scene);
  // Recomputes activeInHierarchy for this subtree; true if any object's value changed.
  bool RefreshActiveInHierarchy();
  std::unique_ptr<Component> RemoveComponent(Component* c);
  std::vector<std::unique_ptr<SceneObject>>& Container() const;
  size_t* LeftCounter() const;
  // Called when it is destroyed: out of every lookup from now on.
  void LeaveHierarchy();

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;
  bool leftHierarchy_ = false;
  size_t leftChildren_ = 0;  // children that left the hierarchy and wait to be freed
  Transform transform_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine
