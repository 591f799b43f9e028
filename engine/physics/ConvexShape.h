#pragma once
// The world-space form of a collider for the shape tests: a convex core (a point, a segment or
// an oriented box) grown by a radius. Spheres are rounded points, capsules rounded segments,
// boxes have no radius. A sweep stretches the core along a translation, so one test covers
// every position a mover passed through during a step.
#include <cmath>
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class CoreKind : uint8_t { Point, Segment, Box };

struct ConvexShape {
  CoreKind kind = CoreKind::Point;
  Vector3 center;
  Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
  Vector3 half;                                         // box: half extents along the axes
  Vector3 segment;                                      // segment: ends at center ± segment
  float radius = 0;
  Vector3 sweep;  // the core also occupies every translation of it by t × sweep, t in [0, 1]

  static ConvexShape Sphere(const Vector3& c, float r) {
    ConvexShape s;
    s.center = c;
    s.radius = r;
    return s;
  }
  static ConvexShape Capsule(const Vector3& a, const Vector3& b, float r) {
    ConvexShape s;
    s.kind = CoreKind::Segment;
    s.center = (a + b) * 0.5f;
    s.segment = (a - b) * 0.5f;
    s.radius = r;
    return s;
  }
  static ConvexShape Box(const Vector3& c, const Vector3& halfExtents, const Vector3& ax, const Vector3& ay,
                         const Vector3& az) {
    ConvexShape s;
    s.kind = CoreKind::Box;
    s.center = c;
    s.half = halfExtents;
    s.axes[0] = ax;
    s.axes[1] = ay;
    s.axes[2] = az;
    return s;
  }

  // The point of the core farthest along `d` (radius not included).
  Vector3 CoreSupport(const Vector3& d) const {
    Vector3 p = center;
    if (kind == CoreKind::Segment) {
      p += Vector3::Dot(segment, d) >= 0 ? segment : -segment;
    } else if (kind == CoreKind::Box) {
      p += axes[0] * (Vector3::Dot(axes[0], d) >= 0 ? half.x : -half.x);
      p += axes[1] * (Vector3::Dot(axes[1], d) >= 0 ? half.y : -half.y);
      p += axes[2] * (Vector3::Dot(axes[2], d) >= 0 ? half.z : -half.z);
    }
    if (Vector3::Dot(sweep, d) > 0) p += sweep;
    return p;
  }

  // Half size of the unswept core with its radius, along the world axes.
  Vector3 Extents() const {
    Vector3 e;
    if (kind == CoreKind::Segment) {
      e = {std::fabs(segment.x), std::fabs(segment.y), std::fabs(segment.z)};
    } else if (kind == CoreKind::Box) {
      for (int i = 0; i < 3; ++i) {
        float h = i == 0 ? half.x : i == 1 ? half.y : half.z;
        e += Vector3{std::fabs(axes[i].x), std::fabs(axes[i].y), std::fabs(axes[i].z)} * h;
      }
    }
    return e + Vector3{radius, radius, radius};
  }

  Bounds GetBounds() const {
    Vector3 e = Extents();
    Vector3 mn = center - e, mx = center + e;
    if (sweep != Vector3::Zero()) {
      mn = Vector3::Min(mn, mn + sweep);
      mx = Vector3::Max(mx, mx + sweep);
    }
    return Bounds::FromMinMax(mn, mx);
  }
};

}  // namespace Engine
