#include "engine/physics/Gjk.h"

#include <cmath>
#include <limits>

#include "engine/physics/ConvexShape.h"

namespace Engine {

namespace {
// Iterations are few in practice (boxes converge in under ten); the cap only guards against
// cycling on rounding noise.
constexpr int kMaxIterations = 32;
// Stop when a new support point improves the distance by less than this fraction.
constexpr float kRelativeTolerance = 1e-6f;

struct Vertex {
  Vector3 a, b, w;  // w = a - b, a point of the Minkowski difference
};

struct Simplex {
  Vertex v[4];
  float lambda[4] = {1, 0, 0, 0};
  int count = 0;
};

Vertex SupportOf(const ConvexShape& a, const ConvexShape& b, const Vector3& d) {
  Vertex v;
  v.a = a.CoreSupport(d);
  v.b = b.CoreSupport(-d);
  v.w = v.a - v.b;
  return v;
}

Vector3 Keep1(Simplex& out, const Vertex& a) {
  out.v[0] = a;
  out.lambda[0] = 1;
  out.count = 1;
  return a.w;
}

Vector3 Keep2(Simplex& out, const Vertex& a, const Vertex& b, float t) {
  out.v[0] = a;
  out.v[1] = b;
  out.lambda[0] = 1 - t;
  out.lambda[1] = t;
  out.count = 2;
  return a.w + (b.w - a.w) * t;
}

float SafeRatio(float num, float den) {
  return den > 0 ? num / den : 0.0f;
}

Vector3 ClosestOnSegment(const Vertex& a, const Vertex& b, Simplex& out) {
  Vector3 ab = b.w - a.w;
  float t = SafeRatio(-Vector3::Dot(a.w, ab), Vector3::Dot(ab, ab));
  if (t <= 0) return Keep1(out, a);
  if (t >= 1) return Keep1(out, b);
  return Keep2(out, a, b, t);
}

// Voronoi regions of the triangle, as in Ericson's "Real-Time Collision Detection" 5.1.5,
// for the origin as the query point.
Vector3 ClosestOnTriangle(const Vertex& A, const Vertex& B, const Vertex& C, Simplex& out) {
  Vector3 ab = B.w - A.w, ac = C.w - A.w;
  float d1 = -Vector3::Dot(ab, A.w), d2 = -Vector3::Dot(ac, A.w);
  if (d1 <= 0 && d2 <= 0) return Keep1(out, A);
  float d3 = -Vector3::Dot(ab, B.w), d4 = -Vector3::Dot(ac, B.w);
  if (d3 >= 0 && d4 <= d3) return Keep1(out, B);
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return Keep2(out, A, B, SafeRatio(d1, d1 - d3));
  float d5 = -Vector3::Dot(ab, C.w), d6 = -Vector3::Dot(ac, C.w);
  if (d6 >= 0 && d5 <= d6) return Keep1(out, C);
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return Keep2(out, A, C, SafeRatio(d2, d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return Keep2(out, B, C, SafeRatio(d4 - d3, (d4 - d3) + (d5 - d6)));
  float sum = va + vb + vc;
  if (!(sum > 0)) {
    // Collinear corners: the closest of the three edges.
    Simplex s1, s2;
    Vector3 p0 = ClosestOnSegment(A, B, out);
    Vector3 p1 = ClosestOnSegment(A, C, s1);
    Vector3 p2 = ClosestOnSegment(B, C, s2);
    Vector3 best = p0;
    if (p1.SqrMagnitude() < best.SqrMagnitude()) {
      out = s1;
      best = p1;
    }
    if (p2.SqrMagnitude() < best.SqrMagnitude()) {
      out = s2;
      best = p2;
    }
    return best;
  }
  float v = vb / sum, w = vc / sum;
  out.v[0] = A;
  out.v[1] = B;
  out.v[2] = C;
  out.lambda[0] = 1 - v - w;
  out.lambda[1] = v;
  out.lambda[2] = w;
  out.count = 3;
  return A.w + ab * v + ac * w;
}

// True when the origin and `d` lie on opposite sides of the plane through a, b, c.
bool OriginOutside(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  float sp = -Vector3::Dot(a, n);
  float sd = Vector3::Dot(d - a, n);
  return sp * sd < 0;
}

// Reduces a tetrahedron to its face closest to the origin; false when it encloses the origin.
bool ClosestOnTetrahedron(Simplex& s, Vector3& v) {
  const Vertex A = s.v[0], B = s.v[1], C = s.v[2], D = s.v[3];
  const Vertex* faces[4][4] = {{&A, &B, &C, &D}, {&A, &C, &D, &B}, {&A, &D, &B, &C}, {&B, &D, &C, &A}};
  Vector3 e1 = B.w - A.w, e2 = C.w - A.w, e3 = D.w - A.w;
  float volume = std::fabs(Vector3::Dot(e1, Vector3::Cross(e2, e3)));
  // A flat tetrahedron cannot be trusted to enclose anything: take its closest face instead.
  bool flat = volume <= 1e-6f * e1.Magnitude() * e2.Magnitude() * e3.Magnitude();
  float bestSq = std::numeric_limits<float>::infinity();
  bool outside = false;
  Simplex best;
  for (auto& f : faces) {
    if (!flat && !OriginOutside(f[0]->w, f[1]->w, f[2]->w, f[3]->w)) continue;
    outside = true;
    Simplex candidate;
    Vector3 q = ClosestOnTriangle(*f[0], *f[1], *f[2], candidate);
    if (q.SqrMagnitude() < bestSq) {
      bestSq = q.SqrMagnitude();
      best = candidate;
      v = q;
    }
  }
  if (!outside) return false;
  s = best;
  return true;
}

// Replaces the simplex by the smallest sub-simplex holding its point closest to the origin.
bool Reduce(Simplex& s, Vector3& v) {
  switch (s.count) {
    case 1:
      v = s.v[0].w;
      s.lambda[0] = 1;
      return true;
    case 2: {
      Vertex a = s.v[0], b = s.v[1];
      v = ClosestOnSegment(a, b, s);
      return true;
    }
    case 3: {
      Vertex a = s.v[0], b = s.v[1], c = s.v[2];
      v = ClosestOnTriangle(a, b, c, s);
      return true;
    }
    default:
      return ClosestOnTetrahedron(s, v);
  }
}
}  // namespace

CoreDistance ComputeCoreDistance(const ConvexShape& a, const ConvexShape& b) {
  CoreDistance out;
  Vector3 d = b.center - a.center;
  if (d.SqrMagnitude() < 1e-12f) d = Vector3::Right();
  Simplex s;
  s.v[0] = SupportOf(a, b, d);
  s.count = 1;
  Vector3 v = s.v[0].w;
  float vv = v.SqrMagnitude();
  float scaleSq = vv;
  for (int iter = 0; iter < kMaxIterations; ++iter) {
    if (vv <= 1e-12f * (1.0f + scaleSq)) {
      out.overlapping = true;
      return out;
    }
    Vertex next = SupportOf(a, b, -v);
    scaleSq = std::fmax(scaleSq, next.w.SqrMagnitude());
    if (vv - Vector3::Dot(v, next.w) <= kRelativeTolerance * vv) break;
    bool repeated = false;
    for (int i = 0; i < s.count; ++i)
      repeated = repeated || s.v[i].w == next.w;
    if (repeated) break;
    Simplex before = s;
    Vector3 previous = v;
    s.v[s.count++] = next;
    if (!Reduce(s, v)) {
      out.overlapping = true;
      return out;
    }
    float nvv = v.SqrMagnitude();
    if (nvv >= vv) {
      // Rounding made no progress: the previous simplex is the better answer.
      s = before;
      v = previous;
      break;
    }
    vv = nvv;
  }
  Vector3 pa, pb;
  for (int i = 0; i < s.count; ++i) {
    pa += s.v[i].a * s.lambda[i];
    pb += s.v[i].b * s.lambda[i];
  }
  out.pointA = pa;
  out.pointB = pb;
  out.distance = std::sqrt(vv);
  return out;
}

}  // namespace Engine
