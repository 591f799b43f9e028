#pragma once
// A camera component. The game draws through one orthographic main camera (tag "MainCamera");
// its aspect follows the screen unless set. Conversions between world, viewport (0..1 from the
// bottom left) and screen (pixels from the bottom left) points.
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Camera : public Component {
 public:
  bool Orthographic = true;
  float OrthographicSize = 10.0f;  // half the view height in world units
  float FieldOfView = 60.0f;       // vertical, degrees, when perspective
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.0f;
  Color BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float Depth = 0;

  static void Describe(TypeBuilder<Camera>& t);

  // The enabled camera on an active object tagged "MainCamera" (the lowest Depth wins), or null.
  // While a scene's objects are being created it also finds a camera whose object has not been
  // enabled yet. Allocation-free.
  static Camera* Main();

  float Aspect() const { return aspectOverride_ > 0 ? aspectOverride_ : ScreenAspect(); }
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }

  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;  // viewport.z: distance along forward
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  static float ScreenAspect();
  float aspectOverride_ = 0;
};

}  // namespace Engine
