#pragma once
// Collision volumes. A collider is a trigger (reports overlaps, blocks nothing) or solid
// (blocks movers that have a physics body). Game code reads the tag of the other collider's
// object to decide what a contact means. Bounds are world-axis-aligned.
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  bool IsTrigger = false;
  Vector3 Center;  // local offset of the volume

  static void Describe(TypeBuilder<Collider>& t);
  virtual ColliderShape Shape() const = 0;
  // The world-axis-aligned box around the volume as it stands now.
  virtual Bounds GetBounds() const = 0;
  Vector3 WorldCenter() const;
};

class BoxCollider : public Collider {
 public:
  Vector3 Size{1, 1, 1};

  static void Describe(TypeBuilder<BoxCollider>& t);
  ColliderShape Shape() const override { return ColliderShape::Box; }
  Bounds GetBounds() const override;
};

class SphereCollider : public Collider {
 public:
  float Radius = 0.5f;

  static void Describe(TypeBuilder<SphereCollider>& t);
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
  Bounds GetBounds() const override;
  float WorldRadius() const;
};

// Along the local axis `Direction` (0 x, 1 y, 2 z); `Height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  float Radius = 0.5f;
  float Height = 2.0f;
  int Direction = 1;

  static void Describe(TypeBuilder<CapsuleCollider>& t);
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
  Bounds GetBounds() const override;
  float WorldRadius() const;
  // The two centres of the end caps, in world space.
  void Segment(Vector3& a, Vector3& b) const;
};

// Marks an object as moved by code, with velocities game code may read and zero. Kinematic
// by default: nothing here applies forces or gravity. A body makes its object's solid
// colliders movers, which static solid colliders push back.
class PhysicsBody : public Component {
 public:
  Vector3 Velocity;
  Vector3 AngularVelocity;
  bool IsKinematic = true;

  static void Describe(TypeBuilder<PhysicsBody>& t);
};

}  // namespace Engine
