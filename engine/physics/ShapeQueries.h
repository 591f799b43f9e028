#pragma once
// Exact tests on convex shapes (see ConvexShape.h): overlap, the push that separates a mover
// from a fixed shape, and ray hits.
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct ConvexShape;

// True when the shapes touch or overlap, sweeps included.
bool ShapesOverlap(const ConvexShape& a, const ConvexShape& b);

// The shortest translation found that moves `mover` out of `fixed` (sweeps ignored); false
// when they do not overlap. For boxes it is the exact minimum; for rounded shapes whose cores
// cross it is the smallest over the candidate axes, which always separates them.
bool SeparatingPush(const ConvexShape& mover, const ConvexShape& fixed, Vector3& push);

// The first point where the ray enters the shape within maxDistance (sweep ignored). A ray
// that starts inside the shape does not hit it.
bool RaycastShape(const ConvexShape& shape, const Ray& ray, float maxDistance, float& distance,
                  Vector3& normal);

}  // namespace Engine
