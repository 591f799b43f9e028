#pragma once
// A dynamic obstacle carved out of the navigation mesh while the component is active and
// enabled: cover and barriers switch their carving by enabling or disabling it. A moved
// obstacle is carved again once it has moved CarveMoveThreshold. Boxes turn about the vertical
// axis only (a tilted box carves its world bounds); cylinders stand upright. The carve keeps
// agents an agent radius away, as walls do.
//
// Solid colliders on the obstacle's object, on its descendants and on its parent are left out
// of the bake, so that switching the obstacle off opens the way. One obstacle re-carves at most
// 8 mesh tiles (a warning names one that reaches more): keep it within about a tile (12 m with
// the default settings).
#include <span>

#include "engine/data/EnumEntry.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavHandle.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class NavMeshObstacleShape { Box, Cylinder };
std::span<const EnumEntry<NavMeshObstacleShape>> EnumEntries(NavMeshObstacleShape*);

class NavMeshObstacle : public Component {
 public:
  NavMeshObstacleShape Shape = NavMeshObstacleShape::Box;
  Vector3 Center;         // local offset of the volume
  Vector3 Size{1, 1, 1};  // box, in the object's space
  float Radius = 0.5f;    // cylinder
  float Height = 2.0f;    // cylinder
  float CarveMoveThreshold = 0.1f;

  static void Describe(TypeBuilder<NavMeshObstacle>& t);

  // True once the carve is in the mesh (it takes effect over the next frames' tile rebuilds).
  bool IsCarving() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavObstacleSystem;
  NavObstacleHandle handle_;
};

}  // namespace Engine
