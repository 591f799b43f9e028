#pragma once
// Signed distances of the primitives sprite shapes are built from (negative inside), shared by
// the generator's shapes and its icons. Units are whatever the caller lays its shape out in.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine::UI::SpriteDistance {

inline float Dot(Vector2 a, Vector2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Length(Vector2 v) {
  return std::sqrt(Dot(v, v));
}

// Distance to the segment a-b (0 on it): subtract a radius for a capsule.
inline float Segment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 pa = p - a, ba = b - a;
  float h = Mathf::Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f));
  return Length(pa - ba * h);
}

// A box of half size `half` centred at the origin, corners rounded by `radius`.
inline float Box(Vector2 p, Vector2 half, float radius) {
  Vector2 q{std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius};
  Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A closed polygon given by its corners in order (either winding).
inline float Polygon(Vector2 p, const Vector2* v, size_t n) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vector2 e = v[j] - v[i], w = p - v[i];
    Vector2 b = w - e * Mathf::Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

}  // namespace Engine::UI::SpriteDistance
