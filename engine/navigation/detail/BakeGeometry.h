#pragma once
// The triangle soup a navigation mesh is baked from: walkable surfaces and static colliders,
// tessellated in world space. Triangles face outwards, as Recast's slope test expects.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine::NavDetail {

class BakeGeometry {
 public:
  // An oriented box; with halfExtents.y == 0 only its top face (a flat area).
  void AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
  void AddSphere(const Vector3& center, float radius);
  // The capsule around segment a-b.
  void AddCapsule(const Vector3& a, const Vector3& b, float radius);

  const std::vector<float>& Vertices() const { return vertices_; }  // x, y, z per vertex
  const std::vector<int>& Triangles() const { return triangles_; }  // 3 indices per triangle
  int VertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  bool Empty() const { return triangles_.empty(); }
  Bounds GetBounds() const;

 private:
  int AddVertex(const Vector3& v);
  // Adds a-b-c, flipped when needed so that it faces along `outward`.
  void AddFacing(int a, int b, int c, const Vector3& outward);
  Vector3 VertexAt(int i) const;

  std::vector<float> vertices_;
  std::vector<int> triangles_;
};

}  // namespace Engine::NavDetail
