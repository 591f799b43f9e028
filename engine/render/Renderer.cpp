/*
 * Keeps a renderer listed in the current registry while it is enabled, and manages its shared
 * material beside a private copy made on first request.
 */
#include "engine/render/Renderer.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/RendererRegistry.h"

namespace Engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Field("Material", &Renderer::shared_);
}

Renderer::~Renderer() {
  // Has no effect if OnDisable already took it off the list.
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Remove(*this);
}

void Renderer::OnEnable() {
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Add(*this);
}

void Renderer::OnDisable() {
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Remove(*this);
}

void Renderer::SetSharedMaterial(AssetRef<Material> material) {
  shared_ = std::move(material);
  own_ = nullptr;
}

const AssetRef<Material>& Renderer::GetMaterialRef() {
  // Without a shared material nothing is copied and the result stays null.
  if (!own_ && shared_) own_ = AssetRef<Material>(shared_->Copy(shared_->Name() + " (Instance)"));
  return own_;
}

void Renderer::SetMaterial(AssetRef<Material> material) {
  own_ = std::move(material);
}

}  // namespace Engine
