/*
 * Moves an object over the ground plane from pointer drags, easing it towards a target. Each step
 * first accepts position changes made elsewhere, then turns pointer movement into a target change,
 * clamps the target and moves the object part of the way. target_ holds the goal and written_ the
 * last position known to the mover; comparing written_ with the real position is how outside moves
 * are noticed.
 */
#include "engine/input/CameraDragMover.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {

// Only the settings are registered; the drag state is left out and is set up again by OnEnable.
void CameraDragMover::Describe(TypeBuilder<CameraDragMover>& t) {
  t.Field("Dampening", &CameraDragMover::Dampening)
      .Field("Sensitivity", &CameraDragMover::Sensitivity)
      .Field("IgnorePressesOverUi", &CameraDragMover::IgnorePressesOverUi)
      .Field("GroundHeight", &CameraDragMover::GroundHeight)
      .Field("LimitsEnabled", &CameraDragMover::LimitsEnabled)
      .Field("MinX", &CameraDragMover::MinX)
      .Field("MaxX", &CameraDragMover::MaxX)
      .Field("MinZ", &CameraDragMover::MinZ)
      .Field("MaxZ", &CameraDragMover::MaxZ);
}

namespace {
// Shared by all movers, so each warning is logged once however many movers meet the problem.
bool warnedNoSystem = false;
bool warnedNoCamera = false;
// Moves smaller than this (world units) are rounding, not someone else moving the object.
constexpr float kOutsideMoveEpsilon = 1e-4f;
}  // namespace

// Clamps nothing by itself: the next step clamps the target, so with Dampening an object outside
// the limits eases back in.
void CameraDragMover::SetLimits(float minX, float maxX, float minZ, float maxZ) {
  MinX = minX;
  MaxX = maxX;
  MinZ = minZ;
  MaxZ = maxZ;
  LimitsEnabled = true;
}

void CameraDragMover::Teleport(const Vector3& position) {
  GetTransform().SetPosition(position);
  // Setting both keeps the next step from seeing an outside move or an unfinished glide. A drag in
  // progress goes on from the new place.
  target_ = written_ = position;
}

void CameraDragMover::OnEnable() {
  if (LimitsEnabled && (MinX > MaxX || MinZ > MaxZ))
    Log::Warning("CameraDragMover '" + Owner().Path() +
                 "': a minimum limit is above its maximum; that axis is not limited");
  target_ = written_ = GetTransform().Position();
  pointerId_ = kNoPointer;
  if (InputSystem* s = InputSystem::Current()) {
    s->AddMover(this);
  } else if (!warnedNoSystem) {
    warnedNoSystem = true;
    Log::Warning("CameraDragMover: no input system is installed; the camera cannot be dragged");
  }
}

void CameraDragMover::OnDisable() {
  InputSystem* s = InputSystem::Current();
  if (s == nullptr) return;
  // Must come before the id is reset, since IsDragging() and Unclaim both depend on it.
  if (IsDragging()) s->Unclaim(pointerId_);
  pointerId_ = kNoPointer;
  s->RemoveMover(this);
}

Camera* CameraDragMover::ViewCamera() const {
  Camera* own = Owner().GetComponent<Camera>();
  return own != nullptr ? own : Camera::Main();
}

void CameraDragMover::ProcessInput(InputSystem& input) {
  // The order matters: an outside move has to reach the target before the drag adds to it, and
  // clamping comes last so that neither can leave the target beyond the limits.
  AdoptOutsideMoves();
  FollowDrag(input);
  if (LimitsEnabled) ClampTarget();
  Vector3 pos = GetTransform().Position();
  // With Dampening 10 and a frame of 0.02 s, t is 0.2, so the object covers a fifth of the
  // remaining distance. Unscaled time keeps this independent of the game's time scale.
  float t = Dampening > 0 ? Dampening * Time::UnscaledDeltaTime() : 1.0f;
  Vector3 next = Vector3::Lerp(pos, target_, t);
  next.y = pos.y;
  if (next != pos) GetTransform().SetPosition(next);
  written_ = next;
}

void CameraDragMover::AdoptOutsideMoves() {
  Vector3 pos = GetTransform().Position();
  // Axes are judged separately. If the mover wrote x = 12 and game code clamped it to 10,
  // target_.x becomes 10 while a glide along z carries on.
  if (std::fabs(pos.x - written_.x) > kOutsideMoveEpsilon) target_.x = pos.x;
  if (std::fabs(pos.z - written_.z) > kOutsideMoveEpsilon) target_.z = pos.z;
  target_.y = pos.y;
  written_ = pos;
}

void CameraDragMover::FollowDrag(InputSystem& input) {
  if (!IsDragging()) {
    for (int i = 0; i < input.PointerCount(); ++i) {
      const Pointer& p = input.PointerAt(i);
      if (!p.pressed || p.claimed || (IgnorePressesOverUi && p.pressedOverUi)) continue;
      pointerId_ = p.id;
      // Starting from the press position counts any movement made between the press and this step.
      lastScreen_ = p.pressPosition;
      input.Claim(p.id);
      break;
    }
    if (!IsDragging()) return;
  }
  const Pointer* p = input.FindPointer(pointerId_);
  Camera* camera = ViewCamera();
  Vector3 from, to;
  if (p != nullptr && camera != nullptr && GroundPoint(*camera, lastScreen_, from) &&
      GroundPoint(*camera, p->position, to)) {
    // Both points are cast through the camera as it stands now, so its own easing does not enter
    // the difference. A ground point going from x = 4 to x = 6 gives -2 at Sensitivity 1: the
    // camera moves left and the ground follows the pointer.
    Vector3 d = (from - to) * Sensitivity;
    target_.x += d.x;
    target_.z += d.z;
  } else if (p != nullptr && camera == nullptr && !warnedNoCamera) {
    warnedNoCamera = true;
    Log::Warning("CameraDragMover: no camera on its object and no main camera; drags are ignored");
  }
  // Updated even when a ray missed the ground, so the drag does not jump once it hits again.
  if (p != nullptr) lastScreen_ = p->position;
  if (p == nullptr || !p->held) pointerId_ = kNoPointer;
}

bool CameraDragMover::GroundPoint(const Camera& camera, Vector2 screen, Vector3& out) const {
  Ray r = camera.ScreenPointToRay({screen.x, screen.y, 0});
  if (std::fabs(r.direction.y) < 1e-4f) return false;  // looking along the ground
  // From height 10 with direction.y -0.5 and GroundHeight 0, the distance is -10 / -0.5 = 20.
  float distance = (GroundHeight - r.origin.y) / r.direction.y;
  out = r.GetPoint(distance);
  return std::isfinite(out.x) && std::isfinite(out.z);
}

void CameraDragMover::ClampTarget() {
  // An axis whose minimum is above its maximum is left free; equal limits pin it to one value.
  if (MinX <= MaxX) target_.x = std::fmin(std::fmax(target_.x, MinX), MaxX);
  if (MinZ <= MaxZ) target_.z = std::fmin(std::fmax(target_.z, MinZ), MaxZ);
}

}  // namespace Engine
