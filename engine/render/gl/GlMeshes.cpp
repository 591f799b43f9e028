#include "engine/render/gl/GlMeshes.h"

#include <cstddef>

#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/gl/GlHeaders.h"

namespace Engine::Gl {

GlMeshes::GlMeshes() {
  for (int i = 0; i < kCount; ++i) {
    const MeshGeometry g = BuildPrimitive(static_cast<PrimitiveMesh>(i));
    Mesh& m = meshes_[static_cast<size_t>(i)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshGeometry::Vertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint16_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshGeometry::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshGeometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshGeometry::Vertex, shift)));
    m.indexCount = static_cast<int>(g.indices.size());
  }
  glBindVertexArray(0);
}

GlMeshes::~GlMeshes() {
  for (Mesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
}

int GlMeshes::Bind(PrimitiveMesh mesh) const {
  const int i = static_cast<int>(mesh);
  const Mesh& m = meshes_[static_cast<size_t>(i >= 0 && i < kCount ? i : 0)];
  glBindVertexArray(m.vao);
  return m.indexCount;
}

}  // namespace Engine::Gl
