#include "engine/render/Renderer.h"

#include "engine/data/TypeBuilder.h"

namespace Engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Field("Material", &Renderer::shared_);
}

void Renderer::SetSharedMaterial(AssetRef<Material> material) {
  shared_ = std::move(material);
  own_ = nullptr;
}

const AssetRef<Material>& Renderer::GetMaterialRef() {
  if (!own_ && shared_) own_ = AssetRef<Material>(shared_->Copy(shared_->Name() + " (Instance)"));
  return own_;
}

void Renderer::SetMaterial(AssetRef<Material> material) {
  own_ = std::move(material);
}

}  // namespace Engine
