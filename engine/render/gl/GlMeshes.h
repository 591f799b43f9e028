#pragma once
// The primitive shapes in GPU buffers, uploaded once when the renderer starts.
#include <array>

#include "engine/render/PrimitiveMesh.h"

namespace Engine::Gl {

class GlMeshes {
 public:
  GlMeshes();
  ~GlMeshes();
  GlMeshes(const GlMeshes&) = delete;
  GlMeshes& operator=(const GlMeshes&) = delete;

  // Binds the shape's vertex array; returns its index count (16-bit indices).
  int Bind(PrimitiveMesh mesh) const;

 private:
  static constexpr int kCount = 6;
  struct Mesh {
    unsigned vao = 0, vertices = 0, indices = 0;
    int indexCount = 0;
  };
  std::array<Mesh, kCount> meshes_{};
};

}  // namespace Engine::Gl
