#pragma once
// An object template: a prototype subtree that is never part of a scene and never wakes.
// Instantiating copies it (see Instantiate.h).
#include <memory>

#include "engine/data/Asset.h"

namespace Engine {

class SceneObject;

class Template final : public Asset {
 public:
  Template();
  ~Template() override;

  const SceneObject& Prototype() const { return *prototype_; }
  SceneObject& MutablePrototype() { return *prototype_; }
  void SetPrototype(std::unique_ptr<SceneObject> prototype);

 protected:
  void OnCloned(const Asset& original) override;

 private:
  std::shared_ptr<SceneObject> prototype_;
};

}  // namespace Engine
