/*
 * Builds the object, view and projection matrices and applies them to points and directions. The
 * builders start from the identity and fill in only the elements that differ. Since points are
 * columns, the right-hand factor of a product acts first.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
  Matrix4x4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
  Matrix4x4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // The images of the three axes are the columns.
  Matrix4x4 r;
  const Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
  for (int c = 0; c < 3; ++c) {
    r(0, c) = axes[c].x;
    r(1, c) = axes[c].y;
    r(2, c) = axes[c].z;
  }
  return r;
}

// Scaling each column of the rotation equals Rotate(q) * Scale(s) without a full matrix product;
// the translation then fills the last column.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = Rotate(q);
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

// Undoes the camera's placement: the inverse rotation, with the negated position turned by it as
// translation, so the camera's own position lands on the origin.
Matrix4x4 Matrix4x4::View(const Vector3& position, const Quaternion& rotation) {
  Matrix4x4 r = Rotate(Quaternion::Inverse(rotation));
  Vector3 t = r.MultiplyVector(-position);
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Orthographic(float halfWidth, float halfHeight, float n, float f) {
  Matrix4x4 r;
  r(0, 0) = halfWidth != 0 ? 1.0f / halfWidth : 0.0f;
  r(1, 1) = halfHeight != 0 ? 1.0f / halfHeight : 0.0f;
  // Equal planes would divide by zero; a depth of 1 keeps the matrix finite.
  const float depth = f - n != 0 ? f - n : 1.0f;
  // With planes 0 and 10, z maps to 0.2 * z - 1, so 0 gives -1 and 10 gives 1.
  r(2, 2) = 2.0f / depth;
  r(2, 3) = -(f + n) / depth;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
  Matrix4x4 r;
  const float t = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  const float depth = f - n != 0 ? f - n : 1.0f;
  r(0, 0) = t != 0 && aspect != 0 ? 1.0f / (t * aspect) : 0.0f;
  r(1, 1) = t != 0 ? 1.0f / t : 0.0f;
  // These two terms reach -1..1 only after the divide by w. With planes 1 and 3 they are 2 and -3:
  // z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
  r(2, 2) = (f + n) / depth;
  r(2, 3) = -2.0f * f * n / depth;
  r(3, 2) = 1.0f;  // w is the depth along +z
  r(3, 3) = 0.0f;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += (*this)(row, k) * o(k, c);
      r(row, c) = sum;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Matrix4x4& a = *this;
  float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
  float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
  float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
  float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  // With w at 0 there is no finite point, so the undivided coordinates are returned; w at 1 needs
  // no divide.
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

}  // namespace Engine
