/*
 * Looks up a scene's roots and objects while passing over those destroyed but not yet freed: such
 * roots stay in roots_ and are counted in leftRoots_, so plain indexing is right only while that
 * count is zero.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex, std::string path)
    : name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

Scene::~Scene() = default;

SceneObject* Scene::Root(size_t i) const {
  return leftRoots_ == 0 ? roots_[i].get() : SceneObject::Present(roots_, i);
}

namespace {
SceneObject* FindActiveByName(SceneObject& o, std::string_view name) {
  if (!o.ActiveInHierarchy()) return nullptr;
  if (o.Name() == name) return &o;
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (SceneObject* f = FindActiveByName(*o.Child(i), name)) return f;
  return nullptr;
}
}  // namespace

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& root : roots_)
      if (SceneObject* f = root->HasLeftHierarchy() ? nullptr : FindActiveByName(*root, nameOrPath)) return f;
    return nullptr;
  }
  std::string_view first = nameOrPath.substr(0, slash);
  // Roots may share a name, so a failed descent goes on to the next match: for "A/B", a second "A"
  // is tried when the first has no active "B".
  for (auto& root : roots_) {
    if (root->Name() != first || !root->ActiveInHierarchy() || root->HasLeftHierarchy()) continue;
    SceneObject* f = root->Find(nameOrPath.substr(slash + 1));
    if (f && f->ActiveInHierarchy()) return f;
  }
  return nullptr;
}

}  // namespace Engine
