/*
 * Answers overlap, push-out and ray queries for shapes made of a core (point, segment or box) with
 * a radius around it. Overlap and push both start from the distance between the two cores,
 * compared with the sum of the radii. A push follows the cores' closest points while the cores are
 * apart and turns to a search over candidate axes once they meet. Ray queries normalise the
 * direction, then use one solver per kind of core. Nothing is kept between calls.
 */
#include "engine/physics/ShapeQueries.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/physics/ConvexShape.h"
#include "engine/physics/Gjk.h"

namespace Engine {

namespace {
// Shapes closer than this count as touching: float noise must not decide a contact.
constexpr float kTouchTolerance = 1e-5f;
// Cores closer than this are treated as crossing; their closest points carry no direction.
constexpr float kDeepTolerance = 1e-4f;

struct Interval {
  float min, max;
};

// The shape's extent along n, which must have unit length because the radius is added as a plain
// distance. The sweep is cleared on a copy so that it cannot widen the interval.
Interval Project(const ConvexShape& s, const Vector3& n) {
  ConvexShape core = s;
  core.sweep = Vector3::Zero();
  return {Vector3::Dot(core.CoreSupport(-n), n) - s.radius, Vector3::Dot(core.CoreSupport(n), n) + s.radius};
}

// The directions that define a core's faces and edges: box axes, or the segment's line.
int Directions(const ConvexShape& s, Vector3* out) {
  if (s.kind == CoreKind::Box) {
    out[0] = s.axes[0];
    out[1] = s.axes[1];
    out[2] = s.axes[2];
    return 3;
  }
  // A segment this short has no usable direction and is treated like a point.
  if (s.kind == CoreKind::Segment && s.segment.SqrMagnitude() > 1e-12f) {
    out[0] = s.segment.Normalized();
    return 1;
  }
  return 0;
}

// Separating-axis search over face normals, edge cross products, the centre line and the
// world axes. Every candidate with disjoint projections after the push really separates.
bool DeepPush(const ConvexShape& mover, const ConvexShape& fixed, Vector3& push) {
  Vector3 da[3], db[3];
  int na = Directions(mover, da), nb = Directions(fixed, db);
  // At most 19 are filled: 3 + 3 core directions, 9 cross products, the centre line and 3 world
  // axes.
  Vector3 axes[24];
  int n = 0;
  for (int i = 0; i < na; ++i)
    axes[n++] = da[i];
  for (int i = 0; i < nb; ++i)
    axes[n++] = db[i];
  for (int i = 0; i < na; ++i)
    for (int k = 0; k < nb; ++k)
      axes[n++] = Vector3::Cross(da[i], db[k]);
  axes[n++] = mover.center - fixed.center;
  axes[n++] = Vector3::Right();
  axes[n++] = Vector3::Up();
  axes[n++] = Vector3::Forward();

  float best = std::numeric_limits<float>::infinity();
  Vector3 bestPush;
  for (int i = 0; i < n; ++i) {
    // Parallel edges give a zero cross product and coincident centres a zero line; neither can be
    // normalised.
    if (axes[i].SqrMagnitude() < 1e-10f) continue;
    Vector3 axis = axes[i].Normalized();
    Interval a = Project(mover, axis), b = Project(fixed, axis);
    // With a = [0, 2] and b = [1, 4], forward is 4 and backward is 1, so the push is 1 along -axis
    // and a ends at [-1, 1], just touching b.
    float forward = b.max - a.min;   // moving the mover along +axis
    float backward = a.max - b.min;  // moving it along -axis
    if (forward <= 0 || backward <= 0) return false;
    if (forward < best) {
      best = forward;
      bestPush = axis * forward;
    }
    if (backward < best) {
      best = backward;
      bestPush = axis * -backward;
    }
  }
  if (!(best < std::numeric_limits<float>::infinity())) return false;
  push = bestPush;
  return true;
}
}  // namespace

bool ShapesOverlap(const ConvexShape& a, const ConvexShape& b) {
  CoreDistance d = ComputeCoreDistance(a, b);
  return d.overlapping || d.distance <= a.radius + b.radius + kTouchTolerance;
}

bool SeparatingPush(const ConvexShape& mover, const ConvexShape& fixed, Vector3& push) {
  ConvexShape a = mover, b = fixed;
  a.sweep = b.sweep = Vector3::Zero();
  CoreDistance d = ComputeCoreDistance(a, b);
  float reach = a.radius + b.radius;
  // No tolerance here, unlike in ShapesOverlap: shapes that only touch count as overlapping there
  // but get no push.
  if (!d.overlapping && d.distance >= reach) return false;
  if (!d.overlapping && d.distance > kDeepTolerance) {
    // Scales the gap between the cores to the missing depth. Radii 1 and 0.5 with cores 1.2 apart
    // give (1.5 - 1.2) / 1.2 = 0.25, a push of length 0.3.
    push = (d.pointA - d.pointB) * ((reach - d.distance) / d.distance);
    return true;
  }
  return DeepPush(a, b, push);
}

namespace {
bool RaySphere(const Vector3& c, float r, const Ray& ray, float& t, Vector3& normal) {
  Vector3 m = ray.origin - c;
  float b = Vector3::Dot(m, ray.direction);
  float cc = Vector3::Dot(m, m) - r * r;
  if (cc <= 0 || b > 0) return false;  // inside, or pointing away
  float disc = b * b - cc;
  if (disc < 0) return false;
  // The nearer root of t*t + 2*b*t + cc = 0, which needs a unit direction. Aimed at the centre
  // from 5 away with radius 1: b = -5, cc = 24, disc = 1, t = 4.
  t = -b - std::sqrt(disc);
  normal = r > 0 ? (ray.GetPoint(t) - c) / r : -ray.direction;
  return true;
}

bool RayBox(const ConvexShape& s, const Ray& ray, float& t, Vector3& normal) {
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 1;
  Vector3 rel = ray.origin - s.center;
  const float h[3] = {s.half.x, s.half.y, s.half.z};
  for (int i = 0; i < 3; ++i) {
    float o = Vector3::Dot(rel, s.axes[i]);
    float d = Vector3::Dot(ray.direction, s.axes[i]);
    // Parallel to this pair of faces: the ray either misses outright or is not limited by them.
    if (std::fabs(d) < 1e-12f) {
      if (std::fabs(o) > h[i]) return false;
      continue;
    }
    // Distances to the two faces. With h = 1, o = -3, d = 1 they are 2 and 4, and the normal is
    // -axis; with o = 3, d = -1 they come out as 4 and 2, so they are swapped and the normal is
    // +axis.
    float t1 = (-h[i] - o) / d, t2 = (h[i] - o) / d;
    float sign = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tmax = std::fmin(tmax, t2);
    // The ray leaves one slab before it has entered another, so it is never inside all three.
    if (tmin > tmax) return false;
  }
  if (enterAxis < 0 || tmin < 0) return false;  // parallel inside every slab, or starting inside
  t = tmin;
  normal = s.axes[enterAxis] * enterSign;
  return true;
}

bool RayCapsule(const ConvexShape& s, const Ray& ray, float& t, Vector3& normal) {
  Vector3 p = s.center + s.segment, q = s.center - s.segment;
  float length = (q - p).Magnitude();
  // Too short to divide by its length below.
  if (length < 1e-6f) return RaySphere(s.center, s.radius, ray, t, normal);
  Vector3 u = (q - p) / length;
  // Starting inside: no hit, as for the other shapes.
  Vector3 m = ray.origin - p;
  float along = Mathf::Clamp(Vector3::Dot(m, u), 0.0f, length);
  if ((m - u * along).SqrMagnitude() <= s.radius * s.radius) return false;

  bool hit = false;
  t = std::numeric_limits<float>::infinity();
  // Without their parts along the axis, ray and side surface reduce to a line and a circle in a
  // plane. A ray parallel to the axis has no such part and can only hit an end.
  Vector3 dPerp = ray.direction - u * Vector3::Dot(ray.direction, u);
  Vector3 mPerp = m - u * Vector3::Dot(m, u);
  float a = dPerp.SqrMagnitude();
  if (a > 1e-12f) {
    float b = Vector3::Dot(mPerp, dPerp);
    float c = mPerp.SqrMagnitude() - s.radius * s.radius;
    float disc = b * b - a * c;
    if (disc >= 0) {
      float tc = (-b - std::sqrt(disc)) / a;
      float axial = Vector3::Dot(m + ray.direction * tc, u);
      // Beyond the segment's ends the infinite cylinder is not part of the capsule; the end
      // spheres cover that range.
      if (tc >= 0 && axial >= 0 && axial <= length) {
        t = tc;
        normal = (mPerp + dPerp * tc) / s.radius;
        hit = true;
      }
    }
  }
  for (const Vector3& end : {p, q}) {
    float te;
    Vector3 ne;
    if (RaySphere(end, s.radius, ray, te, ne) && te < t) {
      t = te;
      normal = ne;
      hit = true;
    }
  }
  return hit;
}
}  // namespace

bool RaycastShape(const ConvexShape& shape, const Ray& ray, float maxDistance, float& distance,
                  Vector3& normal) {
  Ray r = ray;
  // A unit direction makes t a distance in world units, comparable with maxDistance.
  r.direction = ray.direction.Normalized();
  if (r.direction == Vector3::Zero()) return false;
  float t = 0;
  bool hit = false;
  switch (shape.kind) {
    case CoreKind::Point:
      hit = RaySphere(shape.center, shape.radius, r, t, normal);
      break;
    case CoreKind::Segment:
      hit = RayCapsule(shape, r, t, normal);
      break;
    case CoreKind::Box:
      hit = RayBox(shape, r, t, normal);
      break;
  }
  // On failure distance is untouched, but normal may already have been overwritten by a hit that
  // was too far away.
  if (!hit || t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace Engine
