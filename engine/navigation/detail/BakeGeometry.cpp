/*
 * Turns boxes, spheres and capsules into world-space triangles held in two flat arrays. Each shape
 * first appends its vertices, then hands index triples and a rough outward direction to AddFacing,
 * which alone writes triangles and settles their winding, so the shape code need not order corners
 * with care. A sphere takes the capsule path with both ends at one point. Indices count from the
 * start of the shared vertex array, so shapes can follow one another without disturbing earlier
 * ones.
 */
#include "engine/navigation/detail/BakeGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine::NavDetail {

namespace {
// Enough to keep a tessellated sphere within a few percent of its radius.
constexpr int kSegments = 12;
constexpr int kRings = 6;  // per hemisphere, pole excluded

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // A sphere arrives here with a == b; dividing by its zero length would give NaN, and `a` is then
  // the nearest point anyway.
  if (len2 <= 1e-12f) return a;
  float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
  return a + ab * t;
}

// Two unit vectors perpendicular to `axis` and to each other.
void Perpendiculars(const Vector3& axis, Vector3& u, Vector3& v) {
  // The helper must not be parallel to the axis, or the cross product vanishes. A vertical axis (y
  // = 1) therefore uses Right.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
  u = Vector3::Cross(axis, helper).Normalized();
  // Already unit length, because axis and u are perpendicular unit vectors; the caller must pass a
  // normalized axis.
  v = Vector3::Cross(axis, u);
}
}  // namespace

int BakeGeometry::AddVertex(const Vector3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return VertexCount() - 1;
}

Vector3 BakeGeometry::VertexAt(int i) const {
  const float* p = &vertices_[static_cast<size_t>(i) * 3];
  return {p[0], p[1], p[2]};
}

void BakeGeometry::AddFacing(int a, int b, int c, const Vector3& outward) {
  Vector3 va = VertexAt(a), vb = VertexAt(b), vc = VertexAt(c);
  Vector3 n = Vector3::Cross(vb - va, vc - va);
  // Recast takes cross(b - a, c - a) as the normal; turn the triangle to match `outward`.
  if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
  triangles_.insert(triangles_.end(), {a, b, c});
}

void BakeGeometry::AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& h) {
  Vector3 ax = rotation * Vector3{h.x, 0, 0}, ay = rotation * Vector3{0, h.y, 0},
          az = rotation * Vector3{0, 0, h.z};
  // A flat box has its top face centre at `center`, which would leave the outward direction below
  // zero and the winding undecided, so `up` is given explicitly.
  if (h.y <= 0) {
    Vector3 up = rotation * Vector3::Up();
    int v0 = AddVertex(center - ax - az), v1 = AddVertex(center + ax - az);
    int v2 = AddVertex(center + ax + az), v3 = AddVertex(center - ax + az);
    AddFacing(v0, v1, v2, up);
    AddFacing(v0, v2, v3, up);
    return;
  }
  int base = VertexCount();
  // Bits 1, 2 and 4 of the corner number choose the + side of x, y and z: corner 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    AddVertex(center + ax * ((i & 1) ? 1.0f : -1.0f) + ay * ((i & 2) ? 1.0f : -1.0f) +
              az * ((i & 4) ? 1.0f : -1.0f));
  // Each face: the bit that is fixed, its value, and the two bits that vary.
  struct Face {
    int fixedBit, value, u, v;
  };
  const Face faces[] = {{1, 0, 2, 4}, {1, 1, 2, 4}, {2, 0, 1, 4}, {2, 2, 1, 4}, {4, 0, 1, 2}, {4, 4, 1, 2}};
  for (const Face& f : faces) {
    // Walks around the face: {2, 2, 1, 4} gives corners 2, 3, 7, 6, the +y side. c0 and c2 are
    // thus opposite corners, and their midpoint is the face centre.
    int c0 = base + f.value, c1 = base + (f.value | f.u), c2 = base + (f.value | f.u | f.v),
        c3 = base + (f.value | f.v);
    Vector3 faceCenter = (VertexAt(c0) + VertexAt(c2)) * 0.5f;
    Vector3 outward = faceCenter - center;
    AddFacing(c0, c1, c2, outward);
    AddFacing(c0, c2, c3, outward);
  }
}

void BakeGeometry::AddSphere(const Vector3& center, float radius) {
  AddCapsule(center, center, radius);
}

void BakeGeometry::AddCapsule(const Vector3& a, const Vector3& b, float radius) {
  Vector3 axis = b - a;
  bool sphere = axis.SqrMagnitude() <= 1e-12f;  // both equators coincide
  axis = sphere ? Vector3::Up() : axis.Normalized();
  Vector3 u, v;
  Perpendiculars(axis, u, v);
  // Rings from the pole at b down to the pole at a; b's hemisphere first, the equator twice.
  int top = AddVertex(b + axis * radius);
  std::vector<int> rings;
  for (int half = 0; half < 2; ++half) {
    const Vector3& end = half == 0 ? b : a;
    for (int r = 0; r < kRings; ++r) {
      int step = half == 0 ? r + 1 : kRings - r;  // 1..kRings, then kRings..1
      // Steps 1 to 6 give latitudes 75, 60, 45, 30, 15 and 0 degrees at b; the second half mirrors
      // them from 0 to -75 at a.
      float lat =
          (Mathf::PI * 0.5f) * (1.0f - static_cast<float>(step) / kRings) * (half == 0 ? 1.0f : -1.0f);
      // Holds the index of the ring's first vertex, so segment s of that ring is this value plus
      // s.
      rings.push_back(VertexCount());
      for (int s = 0; s < kSegments; ++s) {
        float lon = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
        Vector3 dir = axis * std::sin(lat) + (u * std::cos(lon) + v * std::sin(lon)) * std::cos(lat);
        AddVertex(end + dir * radius);
      }
    }
  }
  int bottom = AddVertex(a - axis * radius);
  // Measuring from the nearest point of the segment gives a usable direction on the round caps and
  // the straight side alike.
  auto outward = [&](int i0, int i1, int i2) {
    Vector3 c = (VertexAt(i0) + VertexAt(i1) + VertexAt(i2)) * (1.0f / 3.0f);
    return c - ClosestOnSegment(c, a, b);
  };
  auto tri = [&](int i0, int i1, int i2) { AddFacing(i0, i1, i2, outward(i0, i1, i2)); };
  for (int s = 0; s < kSegments; ++s) {
    int n = (s + 1) % kSegments;
    tri(top, rings.front() + s, rings.front() + n);
    tri(bottom, rings.back() + s, rings.back() + n);
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
      // Band 5 joins the two equators. It is the side wall of a capsule, but in a sphere its
      // vertices coincide and would yield only zero-area triangles.
      if (sphere && r + 1 == static_cast<size_t>(kRings)) continue;
      tri(rings[r] + s, rings[r + 1] + s, rings[r + 1] + n);
      tri(rings[r] + s, rings[r + 1] + n, rings[r] + n);
    }
  }
}

Bounds BakeGeometry::GetBounds() const {
  // VertexAt(0) needs at least one vertex.
  if (vertices_.empty()) return {};
  Vector3 mn = VertexAt(0), mx = mn;
  for (int i = 1; i < VertexCount(); ++i) {
    mn = Vector3::Min(mn, VertexAt(i));
    mx = Vector3::Max(mx, VertexAt(i));
  }
  return Bounds::FromMinMax(mn, mx);
}

}  // namespace Engine::NavDetail
