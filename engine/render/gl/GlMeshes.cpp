/*
 * Uploads every primitive shape at every detail level into its own vertex buffer and vertex array,
 * then aims the instance attributes at one batch on demand. The constructor records the per-vertex
 * layout once. The instance pointers depend on the batch, so Bind has to run before each draw. All
 * of it needs the GL context to be current, destruction included.
 */
#include "engine/render/gl/GlMeshes.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlHeaders.h"

namespace Engine::Gl {

namespace {
// Attribute locations, as the mesh shaders declare them.
enum : GLuint { kPosition = 0, kShift, kNormal, kRow0, kRow1, kRow2, kStretch, kColor, kEmission };

// While a buffer is bound, GL reads the pointer argument as a byte offset into it.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}
}  // namespace

GlMeshes::GlMeshes() {
  static_assert(kCount == kShapes * kDetailLevels);
  for (int i = 0; i < kCount; ++i) {
    // The index is shape times detail levels plus level: with 3 levels, 7 is shape 2 at level 1.
    const MeshGeometry g = BuildPrimitive(static_cast<PrimitiveMesh>(i / kDetailLevels), i % kDetailLevels);
    Mesh& m = meshes_[static_cast<size_t>(i)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshGeometry::Vertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshGeometry::Vertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshGeometry::Vertex, position)));
    glEnableVertexAttribArray(kShift);
    glVertexAttribPointer(kShift, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshGeometry::Vertex, shift)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshGeometry::Vertex, normal)));
    // Divisor 1 advances these attributes once per instance instead of once per vertex. They are
    // only enabled here; their pointers come from Bind.
    for (GLuint a = kRow0; a <= kEmission; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    m.vertexCount = static_cast<int>(g.vertices.size());
  }
  glBindVertexArray(0);
}

GlMeshes::~GlMeshes() {
  for (Mesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
  }
}

int GlMeshes::Bind(PrimitiveMesh mesh, int detail, unsigned instanceBuffer, uint32_t firstInstance) const {
  const int shape = static_cast<int>(mesh);
  // An unknown shape falls back to shape 0 and the detail is clamped: shape 9 at detail 5 gives
  // index 2.
  const int i =
      (shape >= 0 && shape < kShapes ? shape : 0) * kDetailLevels + std::clamp(detail, 0, kDetailLevels - 1);
  const Mesh& m = meshes_[static_cast<size_t>(i)];
  glBindVertexArray(m.vao);
  // Each pointer call below captures the buffer bound at that moment, so this bind must come
  // first. The per-vertex attributes keep the mesh's own buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // ES 3.0 has no base instance: the batch's first instance is where the pointers start.
  constexpr GLsizei stride = sizeof(MeshInstance);
  const size_t base = size_t{firstInstance} * stride;
  for (GLuint r = 0; r < 3; ++r)
    glVertexAttribPointer(kRow0 + r, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, rows) + r * 4 * sizeof(float)));
  glVertexAttribPointer(kStretch, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(MeshInstance, stretch)));
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(base + offsetof(MeshInstance, color)));
  glVertexAttribPointer(kEmission, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(base + offsetof(MeshInstance, emission)));
  return m.vertexCount;
}

}  // namespace Engine::Gl
