#pragma once
// A follower that steers along the path its navigation agent finds to the target, instead of
// straight at it. The agent only answers with path corners; this feeds the direction towards
// the next corner (at most unit length) to the virtual joystick, so the joystick's Sensitivity
// must be below 1 for the walker to move.
#include <functional>

#include "battle/movement/FollowController.h"

namespace Engine {
class NavMeshAgent;
}

namespace Corvans::Movement {

class NavigationFollowController : public FollowController {
 public:
  Engine::Ref<Engine::NavMeshAgent> Agent;
  // Its own one-shot arrival listener (within 1 unit of the target), apart from the base's.
  std::function<void()> ManOnPoint;
  bool ShowDebugLogs = false;

  static void Describe(Engine::TypeBuilder<NavigationFollowController>& t);

  void Update() override;

 private:
  Engine::Vector3 PathDirection(const Engine::NavMeshAgent& agent) const;
};

}  // namespace Corvans::Movement
