/*
 * Sends the agent to the target's current position on each Update, then turns the agent's path
 * corners into joystick input. Arrival is judged by distance to the target and not by the
 * joystick's answer, so steering goes on after ManOnPoint has fired. LiveTarget, from the base,
 * supplies the target and drops one that is gone.
 */
#include "battle/movement/NavigationFollowController.h"

#include <utility>

#include "battle/movement/CustomJoystick.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Corvans::Movement {

using Engine::Vector3;

void NavigationFollowController::Describe(Engine::TypeBuilder<NavigationFollowController>& t) {
  t.Base<FollowController>()
      .Field("Agent", &NavigationFollowController::Agent)
      .Field("ShowDebugLogs", &NavigationFollowController::ShowDebugLogs);
}

void NavigationFollowController::Update() {
  Engine::SceneObject* target = LiveTarget();
  CustomJoystick* stick = customJoystick.Get();
  Engine::NavMeshAgent* agent = Agent.Get();
  if (target == nullptr || stick == nullptr || agent == nullptr) return;
  const Vector3 targetPosition = target->GetTransform().Position();
  agent->SetDestination(targetPosition);
  // The distance includes height, so a target 1 unit or more above does not count as reached.
  if (Vector3::Distance(GetTransform().Position(), targetPosition) < 1 && ManOnPoint) {
    std::exchange(ManOnPoint, nullptr)();
    if (ShowDebugLogs) {
      static Plovex::Common::PlovexLogger logger("NavigationFollowController", false);
      logger.LogDebug("MAN ON POINT");
    }
  }
  const Vector3 d = PathDirection(*agent);
  stick->UpdateDirection(d.x, d.z);
}

Vector3 NavigationFollowController::PathDirection(const Engine::NavMeshAgent& agent) const {
  const int corners = agent.CornerCount();
  // A single corner has no leg to walk along; the zero vector makes the joystick read as no input.
  if (corners <= 1 || agent.RemainingDistance() <= agent.StoppingDistance) return Vector3::Zero();
  Vector3 d = agent.Corner(1) - agent.Corner(0);
  if (corners > 2) {
    d = d.Normalized();
    if (d.Magnitude() < agent.StoppingDistance) d = agent.Corner(2) - agent.Corner(1);
  }
  // An offset of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), while one shorter than 1 keeps
  // its length.
  return d.Magnitude() > 1 ? d.Normalized() : d;
}

}  // namespace Corvans::Movement
