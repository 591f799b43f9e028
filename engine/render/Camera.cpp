/*
 * Finds the main camera and converts points and rays between world, viewport and screen space.
 * Enabled cameras enter themselves in the RendererRegistry; Main looks there first and walks the
 * scene trees only when that yields nothing. The conversions all rest on HalfView, which gives the
 * size of the view at a given distance, and the screen versions only rescale pixels to and from
 * the viewport.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/render/RendererRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"

namespace Engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("Orthographic", &Camera::Orthographic)
      .Field("OrthographicSize", &Camera::OrthographicSize)
      .Field("FieldOfView", &Camera::FieldOfView)
      .Field("NearClipPlane", &Camera::NearClipPlane)
      .Field("FarClipPlane", &Camera::FarClipPlane)
      .Field("BackgroundColor", &Camera::BackgroundColor)
      .Field("Depth", &Camera::Depth);
}

float Camera::ScreenAspect() { return Screen::Aspect(); }

namespace {
template <class List>
Camera* BestMain(const List& cameras) {
  Camera* best = nullptr;
  for (Camera* c : cameras) {
    if (!c->IsActiveAndEnabled() || !c->Owner().CompareTag("MainCamera")) continue;
    // The strict comparison keeps the earlier camera in the list when depths are equal.
    if (best == nullptr || c->Depth < best->Depth) best = c;
  }
  return best;
}

// Cameras whose objects are being created in tree order are not registered yet: a creation
// call that runs before the camera's own still finds it. A walk of the tree, allocating nothing.
void BestMainIn(const SceneObject& o, Camera*& best) {
  // An inactive object rules out its whole subtree, as its children are inactive in the hierarchy
  // too.
  if (!o.ActiveInHierarchy()) return;
  if (o.CompareTag("MainCamera"))
    if (Camera* c = o.GetComponent<Camera>(); c && c->Enabled() && (best == nullptr || c->Depth < best->Depth)) best = c;
  for (size_t i = 0; i < o.ChildCount(); ++i) BestMainIn(*o.Child(i), best);
}
}  // namespace

Camera* Camera::Main() {
  Runtime* rt = Runtime::Current();
  if (rt == nullptr) return nullptr;
  if (RendererRegistry* registry = RendererRegistry::Current())
    if (Camera* c = BestMain(registry->Cameras())) return c;
  // Shared by both scenes, so the lowest Depth wins across them and a tie goes to the active
  // scene.
  Camera* best = nullptr;
  for (Scene* s : {&rt->ActiveScene(), &rt->PersistentScene()})
    for (size_t i = 0; i < s->RootCount(); ++i) BestMainIn(*s->Root(i), best);
  return best;
}

// Keeps the registry from holding a dangling pointer if the camera is destroyed without an
// OnDisable.
Camera::~Camera() {
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Remove(*this);
}

void Camera::OnEnable() {
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Add(*this);
}

void Camera::OnDisable() {
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Remove(*this);
}

namespace {
// Half extents of the view at distance d along the forward axis.
void HalfView(const Camera& cam, float d, float& halfW, float& halfH) {
  // An orthographic view has the same size at every distance, so d is not used.
  if (cam.Orthographic) {
    halfH = cam.OrthographicSize;
  } else {
    // A 60 degree field of view at d = 10 gives tan(30°) * 10, about 5.77. Behind the camera d is
    // negative, and so are both extents.
    halfH = std::tan(cam.FieldOfView * 0.5f * Mathf::Deg2Rad) * d;
  }
  halfW = halfH * cam.Aspect();
}
}  // namespace

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Transform& t = GetTransform();
  float halfW, halfH;
  HalfView(*this, v.z, halfW, halfH);
  // Maps 0..1 to -1..1 and scales it. With halfW = 20, v.x = 0.75 gives 0.5 * 20 = 10 units to the
  // right of the centre.
  Vector3 local{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
  const Transform& t = GetTransform();
  Vector3 local = Quaternion::Inverse(t.Rotation()) * (w - t.Position());
  float halfW, halfH;
  HalfView(*this, local.z, halfW, halfH);
  // In perspective the view shrinks to nothing at the camera's own plane. The centre is returned
  // instead of dividing by zero.
  if (halfW == 0 || halfH == 0) return {0.5f, 0.5f, local.z};
  return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  return ViewportToWorldPoint({s.x / Screen::Width(), s.y / Screen::Height(), s.z});
}

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
  Vector3 v = WorldToViewportPoint(w);
  return {v.x * Screen::Width(), v.y * Screen::Height(), v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // Orthographic rays are parallel and start on the near plane; perspective rays start at the
  // camera's position and fan out.
  if (Orthographic) {
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, NearClipPlane});
    return {origin, GetTransform().Forward()};
  }
  Vector3 origin = GetTransform().Position();
  // The distance of 1 is arbitrary, since only the direction to this point is kept.
  Vector3 through = ViewportToWorldPoint({v.x, v.y, 1.0f});
  return {origin, (through - origin).Normalized()};
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
  // The z of 0 has no effect: ViewportPointToRay reads only x and y.
  return ViewportPointToRay({s.x / Screen::Width(), s.y / Screen::Height(), 0});
}

}  // namespace Engine
