/*
 * Connects the agent component to the agent system of the installed navigation world. Enabling
 * registers the component and disabling removes it; in between, the calls look the system up
 * through AgentsFor() and pass it the component's handle. No path state is kept here, so without a
 * world or a registration each query answers with a fallback such as false, an empty span or the
 * object's own position.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/detail/NavAgentSystem.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// The agents of the installed world, when this agent is registered with it.
NavAgentSystem* AgentsFor(NavAgentHandle h) {
  // Looked up on every call and not cached, because the world can be destroyed while components
  // live on. Only the null handle is stopped here; a stale one with a non-zero generation still
  // passes.
  NavigationWorld* world = NavigationWorld::Current();
  return world && !h.IsNull() ? &world->Agents() : nullptr;
}
}  // namespace

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
  t.Field("StoppingDistance", &NavMeshAgent::StoppingDistance);
}

void NavMeshAgent::OnEnable() {
  // An agent enabled before any world exists stays unregistered after the warning, until a world
  // is constructed and takes in the agents already enabled.
  if (NavigationWorld* world = NavigationWorld::Current())
    world->Agents().Add(*this);
  else
    Log::Warning("NavMeshAgent on '" + Owner().Path() + "': no navigation world is installed");
}

void NavMeshAgent::OnDisable() {
  if (NavAgentSystem* agents = AgentsFor(handle_)) agents->Remove(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents && agents->SetDestination(handle_, target);
}

Vector3 NavMeshAgent::Destination() const {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents ? agents->Destination(handle_) : GetTransform().Position();
}

void NavMeshAgent::ResetPath() {
  if (NavAgentSystem* agents = AgentsFor(handle_)) agents->ResetPath(handle_);
}

bool NavMeshAgent::HasPath() const {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents && agents->HasPath(handle_);
}

bool NavMeshAgent::PathPending() const {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents && agents->PathPending(handle_);
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents ? agents->PathStatus(handle_) : NavMeshPathStatus::Invalid;
}

std::span<const Vector3> NavMeshAgent::Corners() const {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents ? agents->Corners(handle_) : std::span<const Vector3>{};
}

float NavMeshAgent::RemainingDistance() const {
  NavAgentSystem* agents = AgentsFor(handle_);
  // 0 is also the answer for an unregistered agent, so a caller comparing this with
  // StoppingDistance has to check HasPath() as well.
  return agents ? agents->RemainingDistance(handle_) : 0.0f;
}

bool NavMeshAgent::IsOnNavMesh() const {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents && agents->IsOnNavMesh(handle_);
}

Vector3 NavMeshAgent::NextPosition() const {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents && agents->IsOnNavMesh(handle_) ? agents->NextPosition(handle_) : GetTransform().Position();
}

bool NavMeshAgent::Warp() {
  NavAgentSystem* agents = AgentsFor(handle_);
  return agents && agents->Warp(handle_);
}

}  // namespace Engine
