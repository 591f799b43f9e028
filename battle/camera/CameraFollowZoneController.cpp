/*
 * Moves a rig and sets the camera's orthographic size so that a fight stays in view. Each Update
 * gathers the soldiers and, inside an enemy base, their near enemies and the tracked objects, then
 * frames them all; with nothing beyond the soldiers the rig rides with the squad at the start
 * size. RebuildZone lists the soldiers first, in squad order, and both Update and FrameZone count
 * on that. TargetPosition changes meaning with the local flag: an offset from the squad when true,
 * a world point when false. Start has to measure the view before any frame is handled.
 */
#include "battle/camera/CameraFollowZoneController.h"

#include <algorithm>
#include <limits>

#include "battle/controllers/ILevelSquad.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/RefCodec.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Engine::Vector3;
using Plovex::Common::ToolBox;

void CameraFollowZoneController::Describe(Engine::TypeBuilder<CameraFollowZoneController>& t) {
  using C = CameraFollowZoneController;
  t.Base<SignalReceiver>()
      .Field("CameraZoomOutLerp", &C::CameraZoomOutLerp)
      .Field("CameraZoomInLerp", &C::CameraZoomInLerp)
      .Field("PointMoveLerp", &C::PointMoveLerp)
      .Field("PointMoveLerpAction", &C::PointMoveLerpAction)
      .Field("ZoneAdditionalMargins", &C::ZoneAdditionalMargins)
      .Field("ControlGroup", &C::ControlGroup);
}

void CameraFollowZoneController::Awake() {
  // Clearing a vector keeps its capacity, so the refill on every frame allocates nothing while the
  // zone stays within kZoneCapacity.
  CameraZoneObjects.reserve(kZoneCapacity);
  ObjectsForTracking.reserve(32);
  // Followers woken after the rig measure their offset from where the squad stands.
  if (SceneObject* group = ControlGroup.Get()) GetTransform().SetPosition(group->GetTransform().Position());
}

ILevelSquad* CameraFollowZoneController::Squad() const {
  // The reference is held to the component, so it reads null once that is destroyed; the interface
  // is recovered from it on each call.
  return dynamic_cast<ILevelSquad*>(squad.Get());
}

void CameraFollowZoneController::Start() {
  Engine::Camera* camera = Engine::Camera::Main();
  // Returning here leaves started false, so Update does nothing, and the rig is not added to the
  // registry.
  if (camera == nullptr) {
    logger.LogError("no main camera: the fight is not framed");
    return;
  }
  mainCamera = camera;
  ToolBox::Add(this);
  // The view's world extents at the start size: x across, y up the tilted view.
  const Vector3 origin = camera->ViewportToWorldPoint({0, 0, camera->NearClipPlane});
  // The opposite corner of the viewport at the same depth: corners at x -5 and 5 give an initWidth
  // of 10.
  const Vector3 corner = camera->ViewportToWorldPoint({1, 1, camera->NearClipPlane});
  initWidth = corner.x - origin.x;
  initHeight = corner.y - origin.y;
  initSize = CameraSizeTarget = camera->OrthographicSize;
  settings = ToolBox::Has<Configs::GameSettings>() ? ToolBox::Get<Configs::GameSettings>() : nullptr;
  if (settings != nullptr) {
    CameraSizeTargetMax = settings->GetCameraMaxSize(camera->Aspect());
  } else {
    logger.LogError("no GameSettings: the camera keeps its start size");
    CameraSizeTargetMax = initSize;
  }

  if (SceneObject* group = ControlGroup.Get()) {
    TargetPosition = group->GetTransform().Position();
    // Move adds its offset in local coordinates, so the rig has to hang under the squad's parent.
    Owner().SetParent(group->Parent(), true);
    // Seeded here so that the first Move does not take the squad's start position for a teleport.
    lastSquadPosition = group->GetTransform().LocalPosition();
    for (size_t i = 0; i < group->ComponentCount() && !squad; ++i)
      if (Engine::Component* c = group->ComponentAt(i); c->IsAlive() && dynamic_cast<ILevelSquad*>(c))
        squad = c;
  } else {
    logger.LogError("no ControlGroup to follow");
  }
  // Until this fires, RebuildZone leaves the tracked objects out of the zone.
  Plovex::Common::Tools::StartTimer(*this, kNearObjectsDelay, [this] { addNearObjects = true; });
  started = true;
}

void CameraFollowZoneController::AddObjectForTracking(SceneObject& object) {
  for (const auto& o : ObjectsForTracking)
    if (o.Get() == &object) return;
  ObjectsForTracking.emplace_back(&object);
}

void CameraFollowZoneController::RemoveObjectForTracking(const SceneObject& object) {
  // Destroyed entries go with it: they read null and would only be skipped.
  std::erase_if(ObjectsForTracking,
                [&](const Engine::Ref<SceneObject>& o) { return o.Get() == nullptr || o.Get() == &object; });
}

void CameraFollowZoneController::HandleSignal(const SignalUIRevive&) {
  CameraZoneObjects.clear();
  EnterSquadMode();
}

// The flag and the position have to change together: a world point read as an offset would send
// the rig far from the squad. A zero offset puts it right on the squad.
void CameraFollowZoneController::EnterSquadMode() {
  local = true;
  TargetPosition = Vector3::Zero();
  CameraSizeTarget = initSize;
}

// ---- every frame -----------------------------------------------------------------------------

void CameraFollowZoneController::Update() {
  Engine::Camera* camera = mainCamera.Get();
  if (!started || camera == nullptr || !ControlGroup) return;
  const ILevelSquad* s = Squad();
  float target = initSize;
  if (s != nullptr)
    RebuildZone(*s);
  else
    CameraZoneObjects.clear();
  const size_t soldiers = s != nullptr ? s->SoldierCount() : 0;
  // Without a squad the list is empty and soldiers is 0, so the first test holds and s is not
  // dereferenced. With 5 soldiers, a zone of 5 holds nothing else to frame, while a zone of 8 has
  // three further objects.
  if (CameraZoneObjects.size() == soldiers || !FrameZone(*s, target)) {
    EnterSquadMode();
    target = initSize;
  } else {
    local = false;
  }
  CameraSizeTarget = target;
  EaseSize(*camera, target);
  Move(s);
}

void CameraFollowZoneController::RebuildZone(const ILevelSquad& s) {
  CameraZoneObjects.clear();
  const size_t soldiers = s.SoldierCount();
  // Dead soldiers get a slot too, so that index i means the same soldier here and in FrameZone.
  for (size_t i = 0; i < soldiers; ++i)
    CameraZoneObjects.emplace_back(s.Soldier(i).Object);
  if (!s.InsideEnemyBase()) return;
  auto listed = [this](const SceneObject* o) {
    for (const auto& z : CameraZoneObjects)
      if (z.Get() == o) return true;
    return false;
  };
  for (size_t i = 0; i < soldiers; ++i) {
    const auto* enemies = s.Soldier(i).NearEnemies;
    if (enemies == nullptr) continue;
    // Soldiers may share near enemies. A repeat would not change the frame but would make the list
    // grow with every soldier that sees the same enemy.
    for (const auto& e : *enemies)
      if (SceneObject* o = e.Get(); o != nullptr && !listed(o)) CameraZoneObjects.emplace_back(o);
  }
  if (!addNearObjects) return;
  for (const auto& t : ObjectsForTracking)
    if (SceneObject* o = t.Get()) CameraZoneObjects.emplace_back(o);
}

bool CameraFollowZoneController::FrameZone(const ILevelSquad& s, float& targetSize) {
  // Starting from the first object rather than from fixed sentinels: a fight far from the
  // origin is framed as well as one near it.
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Inverted infinities let the first position taken become both minimum and maximum. If none is
  // taken, minX stays above maxX, which the test below reports as nothing to frame.
  float minX = inf, maxX = -inf, minZ = inf, maxZ = -inf;
  auto take = [&](const SceneObject* o) {
    if (o == nullptr) return;
    const Vector3 p = o->GetTransform().Position();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  };
  const size_t soldiers = s.SoldierCount();
  // Dead soldiers keep their slots but do not widen the frame.
  for (size_t i = 0; i < soldiers && i < CameraZoneObjects.size(); ++i)
    if (!s.Soldier(i).Dead) take(CameraZoneObjects[i].Get());
  for (size_t i = soldiers; i < CameraZoneObjects.size(); ++i)
    take(CameraZoneObjects[i].Get());
  if (minX > maxX) return false;

  const float m = ZoneAdditionalMargins;
  // With x from 2 to 10 and a margin of 1 the width is 10, and the centre below is 1 + 5 = 6, the
  // midpoint of the objects.
  const float width = (maxX + m) - (minX - m);
  const float depth = (maxZ + m) - (minZ - m);
  TargetPosition = {minX - m + width / 2, 0, minZ - m + depth / 2};
  // Starting at 1 keeps a small fight from zooming in past the start size. A width of 30 against
  // an initWidth of 20 gives 1.5, so an initSize of 8 becomes 12 unless CameraSizeTargetMax is
  // lower.
  Zoom = 1;
  if (initWidth > 0) Zoom = std::max(Zoom, width / initWidth);
  if (initHeight > 0) Zoom = std::max(Zoom, depth / initHeight);
  // The inner max keeps the upper bound from falling below 0, as std::clamp is undefined when its
  // bounds cross.
  targetSize = std::clamp(initSize * Zoom, 0.0f, std::max(0.0f, CameraSizeTargetMax));
  return true;
}

void CameraFollowZoneController::EaseSize(Engine::Camera& camera, float targetSize) const {
  const float size = camera.OrthographicSize;
  const float f = size > targetSize ? CameraZoomInLerp : CameraZoomOutLerp;
  // The factor is the share of the remaining gap closed per call: at 0.1 a size of 10 heading for
  // 20 goes to 11, then 11.9.
  camera.OrthographicSize = Engine::Mathf::Lerp(size, targetSize, f);
}

void CameraFollowZoneController::Move(const ILevelSquad* s) {
  const float f = s != nullptr && s->HasNearEnemies() ? PointMoveLerpAction : PointMoveLerp;
  Engine::Transform& t = GetTransform();
  // Update has already returned if this reference is null.
  const Vector3 squadAt = ControlGroup->GetTransform().LocalPosition();
  // Compared before lastSquadPosition is overwritten, so the distance covers the squad's movement
  // since the previous call.
  const bool jumped = Vector3::Distance(squadAt, lastSquadPosition) > kTeleportDistance;
  lastSquadPosition = squadAt;
  if (local) {
    // The rig and the squad object share a parent: the offset is in its space. A squad moved
    // to a respawn point is met there at once, as the camera's follower is.
    const Vector3 target = squadAt + TargetPosition;
    t.SetLocalPosition(jumped ? target : Vector3::Lerp(t.LocalPosition(), target, f));
  } else {
    // A jump is not met at once here: the target is the centre of the framed objects and not the
    // squad, so the rig keeps easing towards it.
    t.SetPosition(Vector3::Lerp(t.Position(), TargetPosition, f));
  }
}

}  // namespace Corvans::Controllers
