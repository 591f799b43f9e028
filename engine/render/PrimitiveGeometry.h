#pragma once
// The triangles of the primitive shapes, built in code. Every shape fills the unit box
// (-0.5..0.5 on each axis) and is scaled to its renderer's Size when drawn, except that a
// capsule keeps round caps: its vertices carry a shift (-1 bottom cap, +1 top cap, 0 none)
// that moves the caps apart along y instead of squashing them (see ShapeFor).
//
// Shapes are flat shaded in the vertex stage: every triangle has its own three vertices, all
// carrying the triangle's face normal (in the unit shape, before scaling). Closed shapes (box,
// sphere, cylinder, capsule) wind every triangle the same way seen from outside, so their
// back faces can be culled; planes and quads are seen from both sides.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"

namespace Engine {

struct MeshGeometry {
  struct Vertex {
    Vector3 position;
    float shift = 0;
    Vector3 normal;  // of the face, outward on closed shapes
  };
  std::vector<Vertex> vertices;  // triangles, three vertices each
};

MeshGeometry BuildPrimitive(PrimitiveMesh mesh);
// Closed shapes hide their inside: their back faces need not be drawn.
bool IsClosed(PrimitiveMesh mesh);

// How a unit shape becomes one of `size`: vertex * scale + (0, shift * stretch, 0).
struct MeshShape {
  Vector3 scale;
  float stretch = 0;
};
MeshShape ShapeFor(PrimitiveMesh mesh, const Vector3& size);

}  // namespace Engine
