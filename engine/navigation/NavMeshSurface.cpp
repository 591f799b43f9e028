/*
 * Hands the surface's settings reference, collider switch and box to the type builder, each under
 * its member's own name.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/data/TypeBuilder.h"
#include "engine/navigation/NavMeshSettings.h"

namespace Engine {

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
  t.Field("Settings", &NavMeshSurface::Settings)
      .Field("UseCollider", &NavMeshSurface::UseCollider)
      .Field("Center", &NavMeshSurface::Center)
      .Field("Size", &NavMeshSurface::Size);
}

}  // namespace Engine
