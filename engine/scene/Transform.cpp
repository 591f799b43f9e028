/*
 * Treats the local pose as the source of truth and derives the world pose on demand. Local setters
 * mark this transform and its whole subtree dirty, and world getters call UpdateWorld, which
 * brings the ancestors up to date first. World setters convert their target into the parent's
 * space and then go through the local setters, so they invalidate the cache the same way.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Transform* Transform::Parent() const {
  SceneObject* p = owner_.Parent();
  return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkWorldDirty() {
  // Every descendant's world pose changes with this one; versions tell movers apart.
  ++version_;
  worldDirty_ = true;
  // The walk does not stop at a child that is already dirty, because its version still has to
  // rise.
  for (const auto& child : owner_.children_)
    child->GetTransform().MarkWorldDirty();  // destroyed ones too
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  if (Transform* p = Parent()) {
    p->UpdateWorld();
    // Scale, then rotate, then translate: an unrotated parent at x = 10 with scale 2 puts a child
    // at local x = 1 at world x = 12.
    worldPosition_ = p->worldPosition_ + p->worldRotation_ * Vector3::Scale(p->worldScale_, localPosition_);
    worldRotation_ = p->worldRotation_ * localRotation_;
    // A per-axis product that ignores rotation, so it is only approximate for a rotated child
    // under a non-uniformly scaled parent.
    worldScale_ = Vector3::Scale(p->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& r) {
  localRotation_ = r.Normalized();
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkWorldDirty();
}

Vector3 Transform::Position() const {
  UpdateWorld();
  return worldPosition_;
}

Quaternion Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vector3 Transform::LossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
  Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
  Transform* parent = Parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  Vector3 d = worldTarget - Position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
  // it is.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  UpdateWorld();
  Vector3 v = Quaternion::Inverse(worldRotation_) * (world - worldPosition_);
  // An axis with zero scale is divided by 1 instead, which avoids infinities and NaN; the original
  // local value on that axis cannot be recovered.
  auto safe = [](float s) { return s != 0.0f ? s : 1.0f; };
  return {v.x / safe(worldScale_.x), v.y / safe(worldScale_.y), v.z / safe(worldScale_.z)};
}

}  // namespace Engine
