#pragma once
// Base of the components that draw something with a material. The authored material
// ("Material", an asset path) is shared by every object that names it; GetMaterial() gives
// this renderer its own copy the first time it is called, so changing that copy recolours
// this object only.
#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Renderer : public Component {
 public:
  static void Describe(TypeBuilder<Renderer>& t);

  // The material drawn now (this renderer's own copy once it has one). May be null.
  Material* SharedMaterial() const { return material_.Get(); }
  const AssetRef<Material>& SharedMaterialRef() const { return material_; }
  // Draws `material`; the next GetMaterial() copies it again.
  void SetSharedMaterial(AssetRef<Material> material);

  // This renderer's own material: on first use a copy of the shared one named
  // "<name> (Instance)". Null when the renderer has no material at all.
  Material* GetMaterial() { return GetMaterialRef().Get(); }
  const AssetRef<Material>& GetMaterialRef();
  // Makes `material` this renderer's own: it is drawn and handed out by GetMaterial() as it
  // is, without a further copy.
  void SetMaterial(AssetRef<Material> material);
  bool HasOwnMaterial() const { return ownsMaterial_; }

 protected:
  Renderer() = default;

 private:
  AssetRef<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace Engine
