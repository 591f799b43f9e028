#pragma once
// The primitive shapes in GPU buffers, uploaded once when the renderer starts, each with a
// vertex array that also reads per-instance attributes from the renderer's instance buffer.
#include <array>
#include <cstdint>

#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/PrimitiveMesh.h"

namespace Engine::Gl {

class GlMeshes {
 public:
  GlMeshes();
  ~GlMeshes();
  GlMeshes(const GlMeshes&) = delete;
  GlMeshes& operator=(const GlMeshes&) = delete;

  // Binds the shape's vertex array (at a level of detail) with its instance attributes reading
  // `instanceBuffer` from instance `firstInstance` on; returns the shape's vertex count.
  int Bind(PrimitiveMesh mesh, int detail, unsigned instanceBuffer, uint32_t firstInstance) const;

 private:
  static constexpr int kShapes = 6;
  static constexpr int kCount = kShapes * 3;  // every shape at every level of detail
  struct Mesh {
    unsigned vao = 0, vertices = 0;
    int vertexCount = 0;
  };
  std::array<Mesh, kCount> meshes_{};
};

}  // namespace Engine::Gl
