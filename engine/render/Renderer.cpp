#include "engine/render/Renderer.h"

#include "engine/data/TypeBuilder.h"

namespace Engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Field("Material", &Renderer::material_);
}

void Renderer::SetSharedMaterial(AssetRef<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

const AssetRef<Material>& Renderer::GetMaterialRef() {
  if (!ownsMaterial_ && material_) {
    material_ = AssetRef<Material>(material_->Copy(material_->Name() + " (Instance)"));
    ownsMaterial_ = true;
  }
  return material_;
}

void Renderer::SetMaterial(AssetRef<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = static_cast<bool>(material_);
}

}  // namespace Engine
