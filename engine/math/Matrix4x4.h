#pragma once
// A 4x4 matrix for the renderer's object, view and projection transforms. Column-major, as
// the GPU reads it (element (row r, column c) at m[c * 4 + r]); points are columns.
// Projections follow the engine's convention: a camera looks along its +z and its depth range
// [near, far] maps to -1..1.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(const Vector3& t);
  static Matrix4x4 Scale(const Vector3& s);
  static Matrix4x4 Rotate(const Quaternion& q);
  // Translate(t) * Rotate(r) * Scale(s): the local-to-world matrix of a transform.
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  // World to view space of a camera at `position` turned by `rotation`.
  static Matrix4x4 View(const Vector3& position, const Quaternion& rotation);
  static Matrix4x4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
  static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

  float operator()(int row, int column) const { return m[column * 4 + row]; }
  float& operator()(int row, int column) { return m[column * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;

  Vector3 MultiplyPoint(const Vector3& p) const;   // with the divide by w
  Vector3 MultiplyVector(const Vector3& v) const;  // no translation
};

}  // namespace Engine
