/*
 * Connects the obstacle component to the obstacle system of the installed navigation world, and
 * names its shapes and fields for the type description. Enabling registers the obstacle and
 * disabling removes it; whether it is carved is asked of the system each time, not stored here.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/detail/NavObstacleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
const EnumEntry<NavMeshObstacleShape> kShapes[] = {{"Box", NavMeshObstacleShape::Box},
                                                   {"Cylinder", NavMeshObstacleShape::Cylinder}};
}
// The pointer parameter is never read: its type alone selects this overload for the enum.
std::span<const EnumEntry<NavMeshObstacleShape>> EnumEntries(NavMeshObstacleShape*) {
  return kShapes;
}

void NavMeshObstacle::Describe(TypeBuilder<NavMeshObstacle>& t) {
  t.Field("Shape", &NavMeshObstacle::Shape)
      .Field("Center", &NavMeshObstacle::Center)
      .Field("Size", &NavMeshObstacle::Size)
      .Field("Radius", &NavMeshObstacle::Radius)
      .Field("Height", &NavMeshObstacle::Height)
      .Field("CarveMoveThreshold", &NavMeshObstacle::CarveMoveThreshold);
}

bool NavMeshObstacle::IsCarving() const {
  NavigationWorld* world = NavigationWorld::Current();
  return world && world->Obstacles().IsCarving(*this);
}

void NavMeshObstacle::OnEnable() {
  if (NavigationWorld* world = NavigationWorld::Current())
    world->Obstacles().Add(*this);
  else
    Log::Warning("NavMeshObstacle on '" + Owner().Path() + "': no navigation world is installed");
}

void NavMeshObstacle::OnDisable() {
  // The world may have been destroyed first, or the obstacle never registered because none was
  // installed when it was enabled; either way there is nothing to remove.
  if (NavigationWorld* world = NavigationWorld::Current(); world && !handle_.IsNull())
    world->Obstacles().Remove(*this);
}

}  // namespace Engine
