/*
 * Registers the skinned body's shape, size and centre on top of the Renderer fields; the pose is
 * not registered.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/data/TypeBuilder.h"

namespace Engine {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Base<Renderer>()
      .Field("Mesh", &SkinnedMeshRenderer::Mesh)
      .Field("Size", &SkinnedMeshRenderer::Size)
      .Field("Center", &SkinnedMeshRenderer::Center);
}

}  // namespace Engine
