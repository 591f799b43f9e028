/*
 * Steers from point to point: Update feeds the offset to Path[currentPoint] into the joystick, and
 * Arrived moves the index on, at once or after a wait. Running off the end either wraps to the
 * first point or stops and reports. Restart and ForgetPath raise pathGeneration, so timers started
 * for an earlier path find a different number and leave the new one alone.
 */
#include "battle/movement/FollowPathController.h"

#include <utility>

#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/CustomJoystick.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Movement {

void FollowPathController::Describe(Engine::TypeBuilder<FollowPathController>& t) {
  using C = FollowPathController;
  t.Field("Path", &C::Path).Field("PointDelays", &C::PointDelays).Field("Loop", &C::Loop).Field("WaitOnPoints", &C::WaitOnPoints);
}

void FollowPathController::Awake() {
  waitingOnStart = false;
  waitingOnPointStarted = false;
  customJoystick = Owner().GetComponent<CustomJoystick>();
  if (auto* movement = Owner().GetComponent<AbsoluteMovementController>()) movement->Joystick = customJoystick.Get();
}

void FollowPathController::SetPath(const std::vector<Engine::Vector3>& points, float delay) {
  Path = points;
  Restart(delay);
}

void FollowPathController::SetPath(const Engine::SceneObject& parent, float delay) {
  Path.clear();
  for (size_t i = 0; i < parent.ChildCount(); ++i) Path.push_back(parent.Child(i)->GetTransform().Position());
  Restart(delay);
}

// Input is zeroed here so that the object does not keep walking on the old path's last direction
// during the delay.
void FollowPathController::Restart(float delay) {
  const unsigned generation = ++pathGeneration;
  currentPoint = 0;
  waitingOnPointStarted = false;
  waitingOnStart = false;
  ZeroInput();
  if (delay <= 0) return;
  waitingOnStart = true;
  Plovex::Common::Tools::StartTimer(*this, delay, [this, generation] {
    if (generation == pathGeneration) waitingOnStart = false;
  });
}

// Leaves ObjectOnPosition set, so it can still fire at the end of a later path.
void FollowPathController::ForgetPath() {
  ++pathGeneration;
  Path.clear();
  waitingOnStart = false;
  waitingOnPointStarted = false;
  currentPoint = 0;
  ZeroInput();
}

void FollowPathController::ZeroInput() {
  if (CustomJoystick* stick = customJoystick.Get()) stick->UpdateDirection(0, 0);
}

void FollowPathController::Update() {
  // An empty path returns here and so never fires ObjectOnPosition.
  if (Path.empty() || waitingOnStart) return;
  if (currentPoint >= static_cast<int>(Path.size())) {
    if (!Loop) {
      ZeroInput();
      // Update comes here on each frame after the end, but the exchange leaves nothing to call the
      // second time.
      if (ObjectOnPosition) std::exchange(ObjectOnPosition, nullptr)();
      return;
    }
    // With three points, index 3 becomes 0 and steering to the first point starts in this same
    // frame.
    currentPoint = 0;
  }
  CustomJoystick* stick = customJoystick.Get();
  if (stick == nullptr) return;
  const Engine::Vector3 offset = Path[static_cast<size_t>(currentPoint)] - GetTransform().Position();
  if (stick->UpdateDirection(offset)) Arrived();
}

void FollowPathController::Arrived() {
  if (!WaitOnPoints) {
    ++currentPoint;
    return;
  }
  // The object stays within Sensitivity while it waits, so Update calls this on each frame; the
  // flag keeps it to one timer per point.
  if (waitingOnPointStarted) return;
  waitingOnPointStarted = true;
  const size_t point = static_cast<size_t>(currentPoint);
  // Points beyond the end of PointDelays wait 0 seconds: with delays {2} and three points, only
  // the first one holds the object for 2 seconds.
  const float delay = point < PointDelays.size() ? PointDelays[point] : 0.0f;
  const unsigned generation = pathGeneration;
  Plovex::Common::Tools::StartTimer(*this, delay, [this, generation] {
    if (generation != pathGeneration) return;
    waitingOnPointStarted = false;
    ++currentPoint;
  });
}

}  // namespace Corvans::Movement
