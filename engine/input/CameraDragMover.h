#pragma once
// Moves its object (a camera) by dragging a pointer across the screen: the ground point
// under the pointer stays under it (times Sensitivity), and the object eases towards where
// the drag puts it with Dampening (per second; 0 follows at once), gliding to a stop after
// release. Presses that start over the interface are ignored, and so are pointers a joystick
// took. With LimitsEnabled, where the drag may put it is kept inside the x and z limits.
//
// It steps in the input phase, before Update. Game code may move or clamp the object in
// LateUpdate (or anywhere): on each axis that someone else changed, the mover takes the new
// value as its own, so a clamp neither fights the mover nor leaves slack to drag back through.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class InputSystem;
template <class T>
class TypeBuilder;

class CameraDragMover : public Component {
 public:
  float Dampening = 10.0f;
  float Sensitivity = 1.0f;
  bool IgnorePressesOverUi = true;
  float GroundHeight = 0.0f;  // the plane (y) whose points follow the pointer
  bool LimitsEnabled = false;
  float MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0;

  static void Describe(TypeBuilder<CameraDragMover>& t);

  void SetLimits(float minX, float maxX, float minZ, float maxZ);
  bool IsDragging() const { return pointerId_ != kNoPointer; }
  // Where the object is easing to.
  Vector3 Target() const { return target_; }
  // Puts the object at `position` at once and ends any glide.
  void Teleport(const Vector3& position);

  // The frame step, called by the input system in its phase.
  void ProcessInput(InputSystem& input);

  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int kNoPointer = -1000000;

  Camera* ViewCamera() const;
  void AdoptOutsideMoves();
  void FollowDrag(InputSystem& input);
  bool GroundPoint(const Camera& camera, Vector2 screen, Vector3& out) const;
  void ClampTarget();

  Vector3 target_;
  Vector3 written_;     // the position this mover last gave its object
  Vector2 lastScreen_;  // the dragging pointer's position at the previous step
  int pointerId_ = kNoPointer;
};

}  // namespace Engine
