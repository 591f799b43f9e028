#pragma once
// Collision volumes. A collider is a trigger (reports overlaps, blocks nothing) or solid
// (blocks movers that have a physics body). Game code reads the tag of the other collider's
// object to decide what a contact means. Bounds are world-axis-aligned.
//
// An active, enabled collider belongs to the physics world (PhysicsWorld.h): it joins when it
// is enabled and leaves when it is disabled, deactivated or destroyed. Those hooks are final
// here, so nothing derived can forget to call them. Moves and scale changes count at the next
// physics step; edits of the authored values within a few steps (see PhysicsWorld.h).
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConvexShape.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;
class PhysicsBody;
struct RaycastHit;

enum class ColliderShape { Box, Sphere, Capsule };

// The authored values that shape a collider; the world compares them every step to notice
// edits made at run time.
struct ColliderParams {
  Vector3 center;
  Vector3 size;
  float radius = 0;
  float height = 0;
  int direction = 0;
  bool trigger = false;
  bool continuous = false;
  bool operator==(const ColliderParams&) const = default;
};

class Collider : public Component {
 public:
  bool IsTrigger = false;
  Vector3 Center;  // local offset of the volume
  // Tested along its path since the last physics step, so that it cannot pass through a thin
  // collider within one step (bullets). Off by default: a teleport would touch everything on
  // the way.
  bool Continuous = false;

  ~Collider() override;
  static void Describe(TypeBuilder<Collider>& t);
  virtual ColliderShape Shape() const = 0;
  // The volume as it stands now, in world space.
  virtual ConvexShape WorldShape() const = 0;
  virtual ColliderParams Params() const = 0;
  // The world-axis-aligned box around the volume as it stands now.
  Bounds GetBounds() const { return WorldShape().GetBounds(); }
  Vector3 WorldCenter() const;
  // The body that moves this collider: the nearest active and enabled one on its object or
  // above it. Null for a static collider.
  PhysicsBody* AttachedBody() const;
  // Where the ray first enters this collider within maxDistance (a ray from inside misses).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  // Logs authored values that cannot be used as they stand.
  virtual void CheckFields() const {}

 private:
  friend class PhysicsWorld;
  int proxy_ = -1;  // slot in the physics world while registered
};

class BoxCollider : public Collider {
 public:
  Vector3 Size{1, 1, 1};

  static void Describe(TypeBuilder<BoxCollider>& t);
  ColliderShape Shape() const override { return ColliderShape::Box; }
  ConvexShape WorldShape() const override;
  ColliderParams Params() const override;
};

class SphereCollider : public Collider {
 public:
  float Radius = 0.5f;

  static void Describe(TypeBuilder<SphereCollider>& t);
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
  ConvexShape WorldShape() const override;
  ColliderParams Params() const override;
  float WorldRadius() const;
};

// Along the local axis `Direction` (0 x, 1 y, 2 z); `Height` includes both caps and scales
// with that axis, `Radius` with the larger of the other two.
class CapsuleCollider : public Collider {
 public:
  float Radius = 0.5f;
  float Height = 2.0f;
  int Direction = 1;

  static void Describe(TypeBuilder<CapsuleCollider>& t);
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
  ConvexShape WorldShape() const override;
  ColliderParams Params() const override;
  float WorldRadius() const;
  // The two centres of the end caps, in world space.
  void Segment(Vector3& a, Vector3& b) const;

 protected:
  void CheckFields() const override;
};

}  // namespace Engine
