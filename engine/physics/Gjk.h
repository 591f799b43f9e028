#pragma once
// Distance between the cores of two convex shapes (radii not included), by the
// Gilbert-Johnson-Keerthi iteration on their support points.
#include "engine/math/Vector3.h"

namespace Engine {

struct ConvexShape;

struct CoreDistance {
  float distance = 0;  // 0 when the cores overlap
  Vector3 pointA;      // closest points of the cores; meaningless when they overlap
  Vector3 pointB;
  bool overlapping = false;
};

CoreDistance ComputeCoreDistance(const ConvexShape& a, const ConvexShape& b);

}  // namespace Engine
