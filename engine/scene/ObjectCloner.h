#pragma once
// Copies object subtrees: names, tags, active flags, local transforms, components and their
// authored fields. References that point into the copied subtree are redirected to the
// copies; references to anything outside are kept. Children and components destroyed in
// this frame (still waiting to be freed) are not copied.
#include <memory>

namespace Engine {

class CopyContext;
class SceneObject;

class ObjectCloner {
 public:
  // A detached, not-live copy; attach it to make it part of a scene.
  static std::unique_ptr<SceneObject> Clone(const SceneObject& original);
  // Appends a detached child to a detached parent while a tree is being built.
  static void AdoptChild(SceneObject& parent, std::unique_ptr<SceneObject> child);

 private:
  static std::unique_ptr<SceneObject> CloneStructure(const SceneObject& original, CopyContext& ctx);
  static void CopyFields(const SceneObject& original, SceneObject& copy, CopyContext& ctx);
};

}  // namespace Engine
