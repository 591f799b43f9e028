/*
 * Lists the shape, size and centre for the type builder, on top of the base Renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/TypeBuilder.h"

namespace Engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Base<Renderer>()
      .Field("Mesh", &MeshRenderer::Mesh)
      .Field("Size", &MeshRenderer::Size)
      .Field("Center", &MeshRenderer::Center);
}

}  // namespace Engine
