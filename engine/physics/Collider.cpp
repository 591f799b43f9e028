/*
 * Turns authored box, sphere and capsule fields into world-space shapes and keeps each collider
 * registered with the current physics world. The enable, disable and destroy hooks and the
 * destructor report to that world, and do nothing when there is none. WorldShape combines the
 * fields with the transform on every call, so no shape is cached here, and Raycast tests against
 * that fresh shape. Params packs the same fields unscaled, so a moved transform does not show up
 * as an edit.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("IsTrigger", &Collider::IsTrigger)
      .Field("Center", &Collider::Center)
      .Field("Continuous", &Collider::Continuous);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("Size", &BoxCollider::Size);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("Radius", &SphereCollider::Radius);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Field("Radius", &CapsuleCollider::Radius)
      .Field("Height", &CapsuleCollider::Height)
      .Field("Direction", &CapsuleCollider::Direction);
}

Collider::~Collider() {
  // The derived part is already destroyed here, so virtual calls such as WorldShape no longer
  // reach it.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Forget(*this);
}

void Collider::OnEnable() {
  CheckFields();
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider::OnDisable() {
  // proxy_ is -1 while unregistered, so a collider that is not in the world is not removed from
  // it.
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && proxy_ >= 0) w->Remove(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->FlushExits(*this);
}

Vector3 Collider::WorldCenter() const {
  return GetTransform().TransformPoint(Center);
}

PhysicsBody* Collider::AttachedBody() const {
  for (const SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      auto* body = dynamic_cast<PhysicsBody*>(o->ComponentAt(i));
      // An inactive or disabled body does not end the search, so one higher up can take over.
      if (body && body->IsActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  float distance;
  Vector3 normal;
  // On a miss, hit keeps whatever it held before.
  if (!RaycastShape(WorldShape(), ray, maxDistance, distance, normal)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = distance;
  hit.normal = normal;
  // The distance is applied along the unit direction: with direction (0, 0, 2) and distance 3 the
  // point lies 3 units away, not 6.
  hit.point = ray.origin + ray.direction.Normalized() * distance;
  return true;
}

namespace {
Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxAbs(const Vector3& v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
// Any other value falls back to y, in line with the warning from CheckFields.
int Axis(int direction) {
  return direction >= 0 && direction <= 2 ? direction : 1;
}
float AxisValue(const Vector3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
}  // namespace

ConvexShape BoxCollider::WorldShape() const {
  const Transform& t = GetTransform();
  Quaternion r = t.Rotation();
  // Abs keeps mirrored scales and negative sizes from giving negative half extents: size 2 under
  // scale -3 gives 3.
  Vector3 half = Abs(Vector3::Scale(Size, t.LossyScale())) * 0.5f;
  return ConvexShape::Box(WorldCenter(), half, r * Vector3::Right(), r * Vector3::Up(),
                          r * Vector3::Forward());
}

// Fields a box lacks keep their defaults, so they compare equal every time.
ColliderParams BoxCollider::Params() const {
  ColliderParams p;
  p.center = Center;
  p.size = Size;
  p.trigger = IsTrigger;
  p.continuous = Continuous;
  return p;
}

float SphereCollider::WorldRadius() const {
  // The shape stays a sphere under uneven scale, so the largest axis decides: radius 0.5 under
  // scale (1, 3, 2) gives 1.5.
  return std::fabs(Radius) * MaxAbs(GetTransform().LossyScale());
}

ConvexShape SphereCollider::WorldShape() const {
  return ConvexShape::Sphere(WorldCenter(), WorldRadius());
}

ColliderParams SphereCollider::Params() const {
  ColliderParams p;
  p.center = Center;
  p.radius = Radius;
  p.trigger = IsTrigger;
  p.continuous = Continuous;
  return p;
}

float CapsuleCollider::WorldRadius() const {
  Vector3 s = Abs(GetTransform().LossyScale());
  int axis = Axis(Direction);
  // Only the two axes across the capsule count: with Direction 1, radius 0.5 and scale (2, 5, 3),
  // the larger of 2 and 3 gives 1.5.
  float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  return std::fabs(Radius) * across;
}

void CapsuleCollider::Segment(Vector3& a, Vector3& b) const {
  const Transform& t = GetTransform();
  int axis = Axis(Direction);
  Vector3 local = axis == 0 ? Vector3::Right() : axis == 1 ? Vector3::Up() : Vector3::Forward();
  float along = std::fabs(AxisValue(t.LossyScale(), axis));
  // Each cap takes one radius off its end: height 2 and radius 0.5 at unit scale leave 0.5 on
  // either side of the center. When the height is less than two radii this clamps to 0, and both
  // ends meet in a sphere.
  float half = std::max(0.0f, std::fabs(Height) * along * 0.5f - WorldRadius());
  Vector3 c = WorldCenter();
  // Scale is already in half, so the unit axis only needs rotating.
  Vector3 d = t.Rotation() * local * half;
  a = c + d;
  b = c - d;
}

ConvexShape CapsuleCollider::WorldShape() const {
  Vector3 a, b;
  Segment(a, b);
  return ConvexShape::Capsule(a, b, WorldRadius());
}

ColliderParams CapsuleCollider::Params() const {
  ColliderParams p;
  p.center = Center;
  p.radius = Radius;
  p.height = Height;
  p.direction = Direction;
  p.trigger = IsTrigger;
  p.continuous = Continuous;
  return p;
}

// Only warns and leaves Direction as authored; Axis substitutes 1 each time the shape is computed.
void CapsuleCollider::CheckFields() const {
  if (Direction >= 0 && Direction <= 2) return;
  Log::Warning("CapsuleCollider on '" + Owner().Path() + "': Direction " + std::to_string(Direction) +
               " is not 0 (x), 1 (y) or 2 (z); using 1");
}

}  // namespace Engine
