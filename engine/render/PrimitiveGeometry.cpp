#include "engine/render/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {
// Low-poly on purpose: facets read well with flat shading. Segments around, rings of a
// sphere pole to pole (even, so a capsule splits at the equator), per level of detail.
struct Tessellation {
  int segments, rings;
};
constexpr Tessellation kDetail[kDetailLevels] = {{16, 10}, {8, 6}, {6, 4}};

// Built with shared corners first, then every triangle gets its own vertices and normal.
struct Indexed {
  int segments, rings;  // of the level being built
  std::vector<MeshGeometry::Vertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

uint16_t AddVertex(Indexed& g, const Vector3& p, float shift = 0) {
  g.vertices.push_back({p, shift, {}});
  return static_cast<uint16_t>(g.vertices.size() - 1);
}

void AddQuad(Indexed& g, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

// Where a vertex lies once the caps are moved apart: the capsule's side faces, flat in the
// unit shape, get their real slope.
Vector3 Stretched(const MeshGeometry::Vertex& v) {
  return v.position + Vector3(0, 0.5f * v.shift, 0);
}

MeshGeometry Unshare(const Indexed& g, bool closed) {
  MeshGeometry out;
  out.vertices.reserve(g.indices.size());
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    MeshGeometry::Vertex a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]],
                         c = g.vertices[g.indices[i + 2]];
    const Vector3 pa = Stretched(a), pb = Stretched(b), pc = Stretched(c);
    Vector3 n = Vector3::Cross(pb - pa, pc - pa).Normalized();
    // Every shape is convex around its centre: outward is away from it.
    if (closed && Vector3::Dot(n, pa + pb + pc) < 0) {
      std::swap(b, c);
      n = -n;
    }
    a.normal = b.normal = c.normal = n;
    out.vertices.insert(out.vertices.end(), {a, b, c});
  }
  return out;
}

Indexed Box(Tessellation t) {
  Indexed g{t.segments, t.rings, {}, {}};
  for (int i = 0; i < 8; ++i)
    AddVertex(g, {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  AddQuad(g, 0, 2, 3, 1);  // -z
  AddQuad(g, 4, 5, 7, 6);  // +z
  AddQuad(g, 0, 4, 6, 2);  // -x
  AddQuad(g, 1, 3, 7, 5);  // +x
  AddQuad(g, 0, 1, 5, 4);  // -y
  AddQuad(g, 2, 6, 7, 3);  // +y
  return g;
}

Vector3 OnCircle(const Indexed& g, int segment, float radius, float y) {
  const float a = 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(g.segments);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// Rings from the top pole down; `shiftOf(ring)` places each ring on a cap.
template <class ShiftOf>
void AddRings(Indexed& g, int firstRing, int lastRing, ShiftOf shiftOf) {
  const uint16_t base = static_cast<uint16_t>(g.vertices.size());
  for (int r = firstRing; r <= lastRing; ++r) {
    const float polar = Mathf::PI * static_cast<float>(r) / g.rings;
    for (int s = 0; s < g.segments; ++s)
      AddVertex(g, OnCircle(g, s, 0.5f * std::sin(polar), 0.5f * std::cos(polar)), shiftOf(r));
  }
  for (int r = 0; r < lastRing - firstRing; ++r)
    for (int s = 0; s < g.segments; ++s) {
      const int next = (s + 1) % g.segments;
      AddQuad(g, static_cast<uint16_t>(base + r * g.segments + s),
              static_cast<uint16_t>(base + r * g.segments + next),
              static_cast<uint16_t>(base + (r + 1) * g.segments + next),
              static_cast<uint16_t>(base + (r + 1) * g.segments + s));
    }
}

// A fan closing the ring of `segments` vertices starting at `first`.
void AddFan(Indexed& g, uint16_t first, const Vector3& tip, float shift) {
  const uint16_t t = AddVertex(g, tip, shift);
  for (int s = 0; s < g.segments; ++s)
    g.indices.insert(g.indices.end(), {t, static_cast<uint16_t>(first + s),
                                       static_cast<uint16_t>(first + (s + 1) % g.segments)});
}

Indexed Sphere(Tessellation t) {
  Indexed g{t.segments, t.rings, {}, {}};
  AddRings(g, 1, g.rings - 1, [](int) { return 0.0f; });
  AddFan(g, 0, {0, 0.5f, 0}, 0);
  AddFan(g, static_cast<uint16_t>((g.rings - 2) * g.segments), {0, -0.5f, 0}, 0);
  return g;
}

Indexed Capsule(Tessellation t) {
  // The equator ring twice, once on each cap, so the side between them stretches.
  Indexed g{t.segments, t.rings, {}, {}};
  AddRings(g, 1, g.rings / 2, [](int) { return 1.0f; });
  AddRings(g, g.rings / 2, g.rings - 1, [](int) { return -1.0f; });
  const int rings = g.rings / 2;  // rings per cap
  const uint16_t topEquator = static_cast<uint16_t>((rings - 1) * g.segments);
  const uint16_t bottomEquator = static_cast<uint16_t>(rings * g.segments);
  for (int s = 0; s < g.segments; ++s) {
    const int next = (s + 1) % g.segments;
    AddQuad(g, static_cast<uint16_t>(topEquator + s), static_cast<uint16_t>(topEquator + next),
            static_cast<uint16_t>(bottomEquator + next), static_cast<uint16_t>(bottomEquator + s));
  }
  AddFan(g, 0, {0, 0.5f, 0}, 1.0f);
  AddFan(g, static_cast<uint16_t>(bottomEquator + (rings - 1) * g.segments), {0, -0.5f, 0}, -1.0f);
  return g;
}

Indexed Cylinder(Tessellation t) {
  Indexed g{t.segments, t.rings, {}, {}};
  for (int s = 0; s < g.segments; ++s)
    AddVertex(g, OnCircle(g, s, 0.5f, 0.5f));
  for (int s = 0; s < g.segments; ++s)
    AddVertex(g, OnCircle(g, s, 0.5f, -0.5f));
  for (int s = 0; s < g.segments; ++s) {
    const int next = (s + 1) % g.segments;
    AddQuad(g, static_cast<uint16_t>(s), static_cast<uint16_t>(next),
            static_cast<uint16_t>(g.segments + next), static_cast<uint16_t>(g.segments + s));
  }
  AddFan(g, 0, {0, 0.5f, 0}, 0);
  AddFan(g, g.segments, {0, -0.5f, 0}, 0);
  return g;
}

Indexed Plane(Tessellation t) {
  Indexed g{t.segments, t.rings, {}, {}};
  for (int i = 0; i < 4; ++i)
    AddVertex(g, {(i & 1) ? 0.5f : -0.5f, 0, (i & 2) ? 0.5f : -0.5f});
  AddQuad(g, 0, 2, 3, 1);
  return g;
}

Indexed Quad(Tessellation t) {
  Indexed g{t.segments, t.rings, {}, {}};
  for (int i = 0; i < 4; ++i)
    AddVertex(g, {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, 0});
  AddQuad(g, 0, 1, 3, 2);
  return g;
}
}  // namespace

namespace {
Indexed BuildIndexed(PrimitiveMesh mesh, Tessellation t) {
  switch (mesh) {
    case PrimitiveMesh::Box:
      return Box(t);
    case PrimitiveMesh::Sphere:
      return Sphere(t);
    case PrimitiveMesh::Cylinder:
      return Cylinder(t);
    case PrimitiveMesh::Capsule:
      return Capsule(t);
    case PrimitiveMesh::Plane:
      return Plane(t);
    case PrimitiveMesh::Quad:
      return Quad(t);
  }
  return Box(t);
}
}  // namespace

MeshGeometry BuildPrimitive(PrimitiveMesh mesh, int detail) {
  return Unshare(BuildIndexed(mesh, kDetail[std::clamp(detail, 0, kDetailLevels - 1)]), IsClosed(mesh));
}

int DetailFor(PrimitiveMesh mesh, float pixels) {
  if (mesh == PrimitiveMesh::Box || mesh == PrimitiveMesh::Plane || mesh == PrimitiveMesh::Quad) return 0;
  if (pixels >= kFullDetailPixels) return 0;
  return pixels >= kMiddleDetailPixels ? 1 : 2;
}

bool IsClosed(PrimitiveMesh mesh) {
  return mesh != PrimitiveMesh::Plane && mesh != PrimitiveMesh::Quad;
}

MeshShape ShapeFor(PrimitiveMesh mesh, const Vector3& size) {
  if (mesh != PrimitiveMesh::Capsule) return {size, 0};
  // The caps are as round as the thinner side allows, and never taller than the capsule.
  const float capHeight = std::min(std::min(std::fabs(size.x), std::fabs(size.z)), std::fabs(size.y));
  return {{size.x, capHeight, size.z}, 0.5f * (std::fabs(size.y) - capHeight)};
}

}  // namespace Engine
