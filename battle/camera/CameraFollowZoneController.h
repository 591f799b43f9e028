#pragma once
// The battle camera's rig. Each frame it lists the squad's soldiers and, inside an enemy base,
// the enemies they are fighting and the base's tracked objects (its buildings, added and
// removed by the base). With nothing but the soldiers listed it trails the squad (squad mode);
// otherwise it eases towards the middle of the listed objects' box and widens or narrows the
// main camera's orthographic size so that the box fits (zone mode). The main camera follows
// the rig through its own follower (CorvansScriptFollow).
//
// Created, it stands where the squad stands (so that followers woken after it measure their
// offset from there). First frame: takes the main camera, registers itself, measures the view's world
// extents, re-parents itself to the squad object's parent; tracked objects are framed from 2 s on. A revive
// (SignalUIRevive) puts it back in squad mode at the start size; a squad moved more than kTeleportDistance in
// one frame (to a respawn point) is met there at once in squad mode.
//
// The framing list is rebuilt every frame into a list with room for kZoneCapacity entries;
// nothing is allocated per frame below that.
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/tools/PlovexLogger.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Camera;
}

namespace Corvans::Configs {
class GameSettings;
}

namespace Corvans::Controllers {

class ILevelSquad;

class CameraFollowZoneController : public Plovex::Controllers::SignalReceiver,
                                   public Plovex::Common::IReceive<SignalUIRevive> {
 public:
  static constexpr size_t kZoneCapacity = 100;
  static constexpr float kNearObjectsDelay = 2;   // seconds after the first frame
  static constexpr float kTeleportDistance = 10;  // world units in one frame

  float CameraZoomOutLerp = 0.1f;  // per-frame fraction while the size grows
  float CameraZoomInLerp = 0.1f;   // while it shrinks
  float PointMoveLerp = 0.05f;     // per-frame fraction of the rig's move, no enemy near
  float PointMoveLerpAction = 0;   // the same while the squad has enemies near
  float ZoneAdditionalMargins = 1;
  Engine::Ref<Engine::SceneObject> ControlGroup;  // the squad object; its squad component is asked
  float initHeight = 0;
  float initWidth = 0;
  float initSize = 0;
  float Zoom = 1;
  float CameraSizeTarget = -1;
  float CameraSizeTargetMax = -1;
  // The point the rig eases towards: an offset from the squad in squad mode.
  Engine::Vector3 TargetPosition;
  std::vector<Engine::Ref<Engine::SceneObject>> ObjectsForTracking;
  std::vector<Engine::Ref<Engine::SceneObject>> CameraZoneObjects;

  static void Describe(Engine::TypeBuilder<CameraFollowZoneController>& t);

  // For the enemy bases: their buildings join the framing while the squad is inside.
  void AddObjectForTracking(Engine::SceneObject& object);
  void RemoveObjectForTracking(const Engine::SceneObject& object);

  bool SquadMode() const { return local; }
  bool NearObjectsFramed() const { return addNearObjects; }

  void HandleSignal(const SignalUIRevive& signal) override;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  ILevelSquad* Squad() const;
  void RebuildZone(const ILevelSquad& squad);
  // The target size for the listed objects' box; false when no listed object has a place.
  bool FrameZone(const ILevelSquad& squad, float& targetSize);
  void EaseSize(Engine::Camera& camera, float targetSize) const;
  void Move(const ILevelSquad* squad);
  void EnterSquadMode();

  Engine::Ref<Engine::Camera> mainCamera;
  Engine::Ref<Engine::Component> squad;  // the component of ControlGroup that is an ILevelSquad
  bool local = true;
  const Configs::GameSettings* settings = nullptr;
  bool addNearObjects = false;
  bool started = false;
  Engine::Vector3 lastSquadPosition;
  Plovex::Common::PlovexLogger logger{"CameraFollowZoneController", true};
};

}  // namespace Corvans::Controllers
