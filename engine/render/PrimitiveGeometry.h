#pragma once
// The triangles of the primitive shapes, built in code. Every shape fills the unit box
// (-0.5..0.5 on each axis) and is scaled to its renderer's Size when drawn, except that a
// capsule keeps round caps: its vertices carry a shift (-1 bottom cap, +1 top cap, 0 none)
// that moves the caps apart along y instead of squashing them (see ShapeFor).
// Flat shading needs no normals (the shader takes each face's slope), so vertices are shared.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"

namespace Engine {

struct MeshGeometry {
  struct Vertex {
    Vector3 position;
    float shift = 0;
  };
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

MeshGeometry BuildPrimitive(PrimitiveMesh mesh);

// How a unit shape becomes one of `size`: vertex * scale + (0, shift * stretch, 0).
struct MeshShape {
  Vector3 scale;
  float stretch = 0;
};
MeshShape ShapeFor(PrimitiveMesh mesh, const Vector3& size);

}  // namespace Engine
