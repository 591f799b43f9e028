#pragma once
// What a scene offers the bake: its walkable surfaces and the static solid colliders on them.
#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/navigation/detail/BakeGeometry.h"

namespace Engine {
class NavMeshSettings;
class Scene;
}  // namespace Engine

namespace Engine::NavDetail {

struct BakeSources {
  BakeGeometry geometry;
  Bounds area;  // world box around every walkable surface
  int surfaces = 0;
  int colliders = 0;
  // The first surface's settings (shared with the asset), or null for the defaults.
  std::shared_ptr<NavMeshSettings> settings;
};

// Active, enabled surfaces of the scene, and the active solid colliders that are not triggers,
// not on an object with a physics body, and not tied to a navigation obstacle (on the same
// object, an ancestor or a direct child): those are carved at run time instead.
void CollectBakeSources(Scene& scene, BakeSources& out);

}  // namespace Engine::NavDetail
