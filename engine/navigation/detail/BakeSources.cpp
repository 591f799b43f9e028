/*
 * Gathers the input of a navigation bake in two passes over the scene. Active surfaces come first:
 * their boxes go into the geometry and widen the shared area, and the settings come from the first
 * active surface that names any. Static colliders follow, since they are kept only where they
 * overlap the finished area. Nothing here clears `out`; results are added to what the caller
 * passes in.
 */
#include "engine/navigation/detail/BakeSources.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine::NavDetail {

namespace {
Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// An oriented box's world-axis bounds.
Bounds BoxBounds(const Vector3& center, const Quaternion& r, const Vector3& h) {
  // Summing the absolute half axes gives the furthest reach along each world axis: half sizes of 1
  // turned 45 degrees about y reach 0.71 + 0.71 = 1.41 in x and z, and 1 in y.
  Vector3 ax = Abs(r * Vector3{h.x, 0, 0}), ay = Abs(r * Vector3{0, h.y, 0}),
          az = Abs(r * Vector3{0, 0, h.z});
  Bounds b;
  b.center = center;
  b.extents = ax + ay + az;
  return b;
}

void AddSurface(const NavMeshSurface& s, BakeSources& out) {
  const Transform& t = s.GetTransform();
  Vector3 center, half;
  const BoxCollider* box = s.UseCollider ? s.Owner().GetComponent<BoxCollider>() : nullptr;
  if (s.UseCollider && box == nullptr) {
    Log::Warning("navigation: surface on '" + s.Owner().Path() + "' uses its box collider, but it has none");
    return;
  }
  if (box) {
    center = box->WorldCenter();
    // Mirrored objects have negative scale, hence Abs: size 4 at scale -2 gives a half size of 4.
    half = Abs(Vector3::Scale(box->Size, t.LossyScale())) * 0.5f;
  } else {
    center = t.TransformPoint(s.Center);
    half = Abs(Vector3::Scale(s.Size, t.LossyScale())) * 0.5f;
  }
  // A zero height is accepted, because AddBox turns it into a single upward face.
  if (half.x <= 0 || half.z <= 0) {
    Log::Warning("navigation: surface on '" + s.Owner().Path() + "' has no area");
    return;
  }
  Bounds b = BoxBounds(center, t.Rotation(), half);
  // The first box replaces the default bounds, which would otherwise be merged into the area. The
  // count must therefore rise only after this test.
  if (out.surfaces == 0)
    out.area = b;
  else
    out.area.Encapsulate(b);
  out.geometry.AddBox(center, t.Rotation(), half);
  ++out.surfaces;
}

// Vertical extents do not matter: anything above or below the ground may limit where agents fit.
bool OverlapsXZ(const Bounds& a, const Bounds& b) {
  Vector3 amin = a.Min(), amax = a.Max(), bmin = b.Min(), bmax = b.Max();
  // Boxes that merely touch count as overlapping.
  return amin.x <= bmax.x && amax.x >= bmin.x && amin.z <= bmax.z && amax.z >= bmin.z;
}

bool TiedToObstacle(const SceneObject& o) {
  if (o.GetComponentInParent<NavMeshObstacle>()) return true;
  // Goes one level down only; an obstacle on a grandchild does not exclude this collider.
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i)->GetComponent<NavMeshObstacle>()) return true;
  return false;
}

bool IsStaticSolid(const Collider& c) {
  if (!c.IsActiveAndEnabled() || c.IsTrigger) return false;
  const SceneObject& o = c.Owner();
  // A surface has its own box added by AddSurface, so taking its collider too could put the same
  // box in twice.
  if (o.GetComponent<PhysicsBody>() || o.GetComponent<NavMeshSurface>()) return false;
  return !TiedToObstacle(o);
}

void AddCollider(const Collider& c, BakeSources& out) {
  const Transform& t = c.GetTransform();
  // The casts below rely on Shape() matching the collider's concrete class.
  switch (c.Shape()) {
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      out.geometry.AddBox(c.WorldCenter(), t.Rotation(),
                          Abs(Vector3::Scale(box.Size, t.LossyScale())) * 0.5f);
      break;
    }
    case ColliderShape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      out.geometry.AddSphere(c.WorldCenter(), sphere.WorldRadius());
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      Vector3 a, b;
      capsule.Segment(a, b);
      out.geometry.AddCapsule(a, b, capsule.WorldRadius());
      break;
    }
  }
  ++out.colliders;
}

void PickSettings(const std::vector<NavMeshSurface*>& surfaces, BakeSources& out) {
  for (NavMeshSurface* s : surfaces) {
    // Surfaces without settings are passed over silently, so a later one may still supply them.
    if (!s->IsActiveAndEnabled() || !s->Settings) continue;
    if (!out.settings) {
      // Takes shared ownership, so the settings stay alive as long as `out` holds them.
      out.settings = s->Settings.Shared();
    } else if (s->Settings.Get() != out.settings.get()) {
      Log::Warning("navigation: surface on '" + s->Owner().Path() + "' names other settings than '" +
                   out.settings->Path() + "'; the mesh is baked with the first");
    }
  }
}
}  // namespace

void CollectBakeSources(Scene& scene, BakeSources& out) {
  std::vector<NavMeshSurface*> surfaces;
  // One list serves all the roots, so each call has to append to it rather than replace its
  // contents.
  for (size_t i = 0; i < scene.RootCount(); ++i)
    scene.Root(i)->GetComponentsInChildren(surfaces);
  for (NavMeshSurface* s : surfaces)
    if (s->IsActiveAndEnabled()) AddSurface(*s, out);
  // Without a surface the area was never set, so there is nothing to test colliders against.
  if (out.surfaces == 0) return;
  PickSettings(surfaces, out);

  std::vector<Collider*> colliders;
  for (size_t i = 0; i < scene.RootCount(); ++i)
    scene.Root(i)->GetComponentsInChildren(colliders);
  // An overlapping collider is added whole, not clipped, so the geometry may extend beyond the
  // area.
  for (Collider* c : colliders)
    if (IsStaticSolid(*c) && OverlapsXZ(c->GetBounds(), out.area)) AddCollider(*c, out);
}

}  // namespace Engine::NavDetail
