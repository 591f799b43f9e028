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

// Round shapes come in levels of detail: 0 is the full one (16 segments around), 1 and 2 have
// fewer facets for shapes that cover few pixels, where the difference does not show but the
// triangles still cost (a software renderer sets up every one). Boxes, planes and quads have
// one level.
constexpr int kDetailLevels = 3;
constexpr float kFullDetailPixels = 64;  // on screen, across the shape's longest side
constexpr float kMiddleDetailPixels = 24;

MeshGeometry BuildPrimitive(PrimitiveMesh mesh, int detail = 0);
// The level for a shape `pixels` across on screen.
int DetailFor(PrimitiveMesh mesh, float pixels);
// Closed shapes hide their inside: their back faces need not be drawn.
bool IsClosed(PrimitiveMesh mesh);

// How a unit shape becomes one of `size`: vertex * scale + (0, shift * stretch, 0).
struct MeshShape {
  Vector3 scale;
  float stretch = 0;
};
MeshShape ShapeFor(PrimitiveMesh mesh, const Vector3& size);

}  // namespace Engine
