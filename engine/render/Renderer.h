#pragma once
// Base of the components that draw something with a material. The authored material
// ("Material", an asset path) is shared by every object that names it; GetMaterial() gives
// this renderer its own copy the first time it is called, so changing that copy recolours
// this object only. The renderer draws its own material when it has one, else the shared.
// Enabled renderers are listed in the RendererRegistry, which is what the GPU renderer draws.
#include <cstdint>

#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Renderer : public Component {
 public:
  static void Describe(TypeBuilder<Renderer>& t);

  // The authored (or last assigned) shared material. May be null.
  Material* SharedMaterial() const { return shared_.Get(); }
  const AssetRef<Material>& SharedMaterialRef() const { return shared_; }
  // Shares `material`, dropping this renderer's own copy; the next GetMaterial() copies it.
  void SetSharedMaterial(AssetRef<Material> material);

  // This renderer's own material: on first use a copy of the shared one named
  // "<name> (Instance)". Null when the renderer has no material at all.
  Material* GetMaterial() { return GetMaterialRef().Get(); }
  const AssetRef<Material>& GetMaterialRef();
  // Makes `material` this renderer's own: drawn, and handed out by GetMaterial() as it is.
  void SetMaterial(AssetRef<Material> material);
  bool HasOwnMaterial() const { return static_cast<bool>(own_); }

  // What is drawn: the own material if there is one, else the shared one.
  Material* DrawnMaterial() const { return own_ ? own_.Get() : shared_.Get(); }

  // Grows with every enable: a stable tie-break for draws at the same depth.
  uint64_t EnableSerial() const { return enableSerial_; }

  void OnEnable() final;
  void OnDisable() final;
  ~Renderer() override;

 protected:
  Renderer() = default;

 private:
  friend class RendererRegistry;

  AssetRef<Material> shared_;
  AssetRef<Material> own_;
  int registrySlot_ = -1;
  uint64_t enableSerial_ = 0;
};

}  // namespace Engine
