#pragma once
// Walks its object through a list of points by feeding the offset to the current point to the
// object's virtual joystick. Optionally waits on each point, loops, or tells ObjectOnPosition
// once when the last point is reached. Waits are real-time delayed actions of this component.
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Movement {

class CustomJoystick;

class FollowPathController : public Engine::Component {
 public:
  std::vector<Engine::Vector3> Path;
  std::vector<float> PointDelays;  // seconds to wait on each point, with WaitOnPoints
  bool Loop = false;
  bool WaitOnPoints = false;
  std::function<void()> ObjectOnPosition;  // one-shot, at the end of a path that does not loop

  static void Describe(Engine::TypeBuilder<FollowPathController>& t);

  // Copies the points (the world positions of the parent's children, in order); with delay > 0
  // walking starts that many seconds later.
  void SetPath(const std::vector<Engine::Vector3>& points, float delay);
  void SetPath(const Engine::SceneObject& parent, float delay);
  void ForgetPath();
  int CurrentPoint() const { return currentPoint; }

  void Awake() override;
  void Update() override;

 private:
  void Restart(float delay);
  void Arrived();
  void ZeroInput();

  Engine::Ref<CustomJoystick> customJoystick;
  int currentPoint = 0;
  bool waitingOnStart = false;
  bool waitingOnPointStarted = false;
  unsigned pathGeneration = 0;  // waits of an older path do nothing
};

}  // namespace Corvans::Movement
