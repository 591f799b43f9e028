#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Collider::Describe(TypeBuilder<Collider>& t) { t.Field("IsTrigger", &Collider::IsTrigger).Field("Center", &Collider::Center); }

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { t.Base<Collider>().Field("Size", &BoxCollider::Size); }

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("Radius", &SphereCollider::Radius);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Field("Radius", &CapsuleCollider::Radius)
      .Field("Height", &CapsuleCollider::Height)
      .Field("Direction", &CapsuleCollider::Direction);
}

void PhysicsBody::Describe(TypeBuilder<PhysicsBody>& t) {
  t.Field("Velocity", &PhysicsBody::Velocity)
      .Field("AngularVelocity", &PhysicsBody::AngularVelocity)
      .Field("IsKinematic", &PhysicsBody::IsKinematic);
}

Vector3 Collider::WorldCenter() const { return GetTransform().TransformPoint(Center); }

namespace {
float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

Bounds BoxCollider::GetBounds() const {
  const Transform& t = GetTransform();
  Vector3 half = Vector3::Scale(Size, t.LossyScale()) * 0.5f;
  Quaternion r = t.Rotation();
  // Extents of a rotated box: sum of the absolute rotated half axes.
  Vector3 ax = r * Vector3{half.x, 0, 0}, ay = r * Vector3{0, half.y, 0}, az = r * Vector3{0, 0, half.z};
  Vector3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  Bounds b;
  b.center = WorldCenter();
  b.extents = ext;
  return b;
}

float SphereCollider::WorldRadius() const { return Radius * MaxAbs(GetTransform().LossyScale()); }

Bounds SphereCollider::GetBounds() const {
  float r = WorldRadius();
  Bounds b;
  b.center = WorldCenter();
  b.extents = {r, r, r};
  return b;
}

float CapsuleCollider::WorldRadius() const {
  Vector3 s = GetTransform().LossyScale();
  float a = Direction == 0 ? std::max(std::fabs(s.y), std::fabs(s.z))
            : Direction == 1 ? std::max(std::fabs(s.x), std::fabs(s.z))
                             : std::max(std::fabs(s.x), std::fabs(s.y));
  return Radius * a;
}

void CapsuleCollider::Segment(Vector3& a, Vector3& b) const {
  Vector3 axis = Direction == 0 ? Vector3::Right() : Direction == 1 ? Vector3::Up() : Vector3::Forward();
  float half = std::max(0.0f, Height * 0.5f - Radius);
  const Transform& t = GetTransform();
  a = t.TransformPoint(Center + axis * half);
  b = t.TransformPoint(Center - axis * half);
}

Bounds CapsuleCollider::GetBounds() const {
  Vector3 a, b;
  Segment(a, b);
  float r = WorldRadius();
  Bounds out = Bounds::FromMinMax(Vector3::Min(a, b) - Vector3{r, r, r}, Vector3::Max(a, b) + Vector3{r, r, r});
  return out;
}

}  // namespace Engine
