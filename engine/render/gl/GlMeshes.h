#pragma once
// The primitive shapes in GPU buffers, uploaded once when the renderer starts, each with a
// vertex array that also reads per-instance attributes from the renderer's instance buffer.
#include <array>
#include <cstdint>

#include "engine/render/PrimitiveMesh.h"

namespace Engine::Gl {

class GlMeshes {
 public:
  GlMeshes();
  ~GlMeshes();
  GlMeshes(const GlMeshes&) = delete;
  GlMeshes& operator=(const GlMeshes&) = delete;

  // Binds the shape's vertex array with its instance attributes reading `instanceBuffer` from
  // instance `firstInstance` on; returns the shape's vertex count.
  int Bind(PrimitiveMesh mesh, unsigned instanceBuffer, uint32_t firstInstance) const;

 private:
  static constexpr int kCount = 6;
  struct Mesh {
    unsigned vao = 0, vertices = 0;
    int vertexCount = 0;
  };
  std::array<Mesh, kCount> meshes_{};
};

}  // namespace Engine::Gl
