/*
 * Scrolls the menu camera along z by drag, by the glide after a drag, and by wheel. Drag events
 * move the camera at once and add up the distance, which Update turns into a speed; wheel events
 * only set a target that Update eases towards. A new drag or wheel turn first calls
 * TakeOverCamera, so one source moves the camera at a time.
 */
#include "ui/menu/UICameraScroll.h"

#include <algorithm>
#include <cmath>

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "ui/menu/MapController.h"

namespace Corvans::UI {

namespace {
constexpr float kStopSpeed = 0.05f;     // world units per second: a glide slower than this ends
constexpr float kArrived = 0.001f;      // world units: the wheel's ease is there
constexpr float kVelocityBlend = 0.5f;  // how much of a frame's drag speed the glide takes on
}  // namespace

void UICameraScroll::Describe(Engine::TypeBuilder<UICameraScroll>& t) {
  t.Field("Speed", &UICameraScroll::Speed)
      .Field("WheelStep", &UICameraScroll::WheelStep)
      .Field("WheelSmoothing", &UICameraScroll::WheelSmoothing)
      .Field("Deceleration", &UICameraScroll::Deceleration)
      .Field("Hint", &UICameraScroll::Hint);
}

void UICameraScroll::Start() {
  camera = Engine::Camera::Main();
  // Without a MapController the limits keep their initial values.
  if (auto* map = Plovex::Common::ToolBox::Get<Controllers::MapController>()) {
    minZPosition = map->MinCamaraZPosition;
    maxZPosition = map->MaxCamaraZPosition;
  }
}

float UICameraScroll::CameraZ() const {
  return camera ? camera->GetTransform().Position().z : 0;
}

void UICameraScroll::SetCameraZ(float z) {
  if (!camera) return;
  Engine::Transform& t = camera->GetTransform();
  Engine::Vector3 p = t.Position();
  p.z = z;
  t.SetPosition(p);
}

float UICameraScroll::Clamp(float z) const {
  // Should the limits ever be crossed, the upper one wins; std::clamp would be undefined there.
  return std::min(std::max(z, minZPosition), maxZPosition);
}

float UICameraScroll::CanvasScale() const {
  const Engine::UI::Canvas* canvas = Owner().GetComponentInParent<Engine::UI::Canvas>();
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  // OnDrag divides by this, so a scale of zero or less becomes 1.
  return scale > 0 ? scale : 1.0f;
}

void UICameraScroll::TakeOverCamera() {
  if (Engine::SceneObject* hint = Hint.Get()) hint->SetActive(false);
  if (camera) Engine::Tweens::Kill(camera->GetTransform());
  velocity = 0;
  wheelGliding = false;
}

void UICameraScroll::OnBeginDrag(Engine::UI::PointerEventData&) {
  TakeOverCamera();
  dragging = true;
  dragMoved = 0;
}

void UICameraScroll::OnDrag(Engine::UI::PointerEventData& e) {
  if (!camera) return;
  const float before = CameraZ();
  // A drag of 20 pixels at canvas scale 2 and Speed 0.5 moves the camera by 5.
  const float after = Clamp(before + e.delta.y / CanvasScale() * Speed);
  SetCameraZ(after);
  // Counts the distance after clamping, so pulling against a limit builds up no speed. Several
  // events in one frame add up.
  dragMoved += after - before;
}

void UICameraScroll::OnEndDrag(Engine::UI::PointerEventData&) {
  dragging = false;
  // Without deceleration the glide would not slow down, so the camera stops on release instead.
  if (Deceleration <= 0) velocity = 0;
}

void UICameraScroll::OnScroll(Engine::UI::PointerEventData& e) {
  if (!camera || e.scrollDelta.y == 0) return;
  // Read before TakeOverCamera clears wheelGliding. Quick turns add to the target, not to the
  // camera's place on the way: two turns of 1 with WheelStep 2 from z 0 aim at 4.
  const float from = wheelGliding ? wheelTarget : CameraZ();
  TakeOverCamera();
  wheelTarget = Clamp(from + e.scrollDelta.y * WheelStep);
  wheelGliding = true;
}

void UICameraScroll::OnPointerClick(Engine::UI::PointerEventData& e) {
  if (Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Current()) physics->PointerDown(e.position);
}

void UICameraScroll::Update() {
  if (!camera) return;
  // Unscaled time keeps the scrolling alive while the game's time is slowed or stopped.
  const float dt = Engine::Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  if (dragging) {
    // At a steady 10 units per second the speed grows 5, 7.5, 8.75. Holding still halves it each
    // frame, so a pause before release leaves little or no glide.
    velocity = velocity + (dragMoved / dt - velocity) * kVelocityBlend;
    dragMoved = 0;
    return;
  }
  if (wheelGliding) {
    const float z = CameraZ();
    // The exponential makes the ease independent of the frame rate: two short frames cover as much
    // as one of their combined length.
    const float next = z + (wheelTarget - z) * (1.0f - std::exp(-WheelSmoothing * dt));
    wheelGliding = std::fabs(wheelTarget - next) > kArrived;
    // The last step lands exactly on the target, which is already clamped.
    SetCameraZ(wheelGliding ? next : wheelTarget);
    return;
  }
  if (velocity == 0) return;
  const float z = CameraZ();
  const float next = Clamp(z + velocity * dt);
  SetCameraZ(next);
  // The speed fades by the same frame-independent rule, after this frame's move has used it.
  velocity *= std::exp(-Deceleration * dt);
  // A glide ends when it has slowed down or run into a limit.
  if (std::fabs(velocity) < kStopSpeed || next == minZPosition || next == maxZPosition) velocity = 0;
}

}  // namespace Corvans::UI
