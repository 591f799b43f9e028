#pragma once
// Marks ground that agents may walk on. When a scene loads, the navigation world bakes its
// mesh from every active surface, with the static solid colliders standing on them as
// obstacles. The walkable volume is a box of `Size` around `Center` in the object's space (a
// flat area when Size.y is 0), or the object's box collider with `UseCollider`.
#include "engine/data/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;
class NavMeshSettings;

class NavMeshSurface : public Component {
 public:
  AssetRef<NavMeshSettings> Settings;  // null: the defaults of NavMeshSettings
  bool UseCollider = false;
  Vector3 Center;
  Vector3 Size{10, 0, 10};

  static void Describe(TypeBuilder<NavMeshSurface>& t);
};

}  // namespace Engine
