#include "engine/scene/Template.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Template::Template() : prototype_(std::make_shared<SceneObject>("Template")) {}
Template::~Template() = default;

void Template::SetPrototype(std::unique_ptr<SceneObject> prototype) { prototype_ = std::move(prototype); }

// Copies of a template share its prototype, as copies share every other asset reference.
void Template::OnCloned(const Asset& original) { prototype_ = static_cast<const Template&>(original).prototype_; }

}  // namespace Engine
