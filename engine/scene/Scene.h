#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A loaded scene: the roots of its object tree, owned here. The engine keeps one active
// scene plus the scene of objects marked to survive scene loads.
class Scene {
 public:
  Scene(std::string name, int buildIndex, std::string path);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  const std::string& Path() const { return path_; }
  bool IsLoaded() const { return loaded_; }

  // Roots destroyed on their own are out of these at once (see SceneObject.h).
  size_t RootCount() const { return roots_.size() - leftRoots_; }
  SceneObject* Root(size_t i) const;
  // Active object by name or path ("[SCENE]/Roads"), depth first; null if none.
  SceneObject* Find(std::string_view nameOrPath) const;

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class ComponentLifecycle;

  std::string name_;
  int buildIndex_;
  std::string path_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  size_t leftRoots_ = 0;
};

}  // namespace Engine
