#pragma once
// A path oracle for a walker. It never moves its object: each frame the navigation world
// puts the agent where the object stands (snapped onto the mesh; a jump or teleport warps
// it), and the movement component steers along Corners(). Path searches are queued and
// bounded per frame, so a new destination's path may arrive a few frames later; until then
// the agent keeps its previous path. Disabling the agent forgets its path and destination.
#include <span>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavHandle.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class NavMeshPathStatus {
  Complete,  // the path ends at the destination
  Partial,   // the destination cannot be reached; the path ends on the reachable mesh near it
  Invalid,   // no path
};

class NavMeshAgent : public Component {
 public:
  // Read by movement code to decide when it has arrived; the agent itself does not use it.
  float StoppingDistance = 0;

  static void Describe(TypeBuilder<NavMeshAgent>& t);

  // Asks for a path to the point of the mesh nearest `target`. False, with the path dropped,
  // when the agent is off the mesh or nothing of the mesh lies within the sample distance.
  bool SetDestination(const Vector3& target);
  // The destination as snapped onto the mesh (the agent's position when it has none).
  Vector3 Destination() const;
  void ResetPath();

  bool HasPath() const;
  bool PathPending() const;
  NavMeshPathStatus PathStatus() const;
  // The straightened path: corner 0 is the agent's position, the last one the path's end.
  // Empty without a path. The span is valid until the next frame or path change.
  std::span<const Vector3> Corners() const;
  int CornerCount() const { return static_cast<int>(Corners().size()); }
  Vector3 Corner(int i) const { return Corners()[static_cast<size_t>(i)]; }
  // Along the corners to the path's end; 0 without a path.
  float RemainingDistance() const;

  bool IsOnNavMesh() const;
  // The agent's position on the mesh (the object's position when off it).
  Vector3 NextPosition() const;
  // Snaps the agent to where its object stands now and searches its path again; after a
  // teleport this makes the new position count within the same frame. False when off the mesh.
  bool Warp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavAgentSystem;
  NavAgentHandle handle_;
};

}  // namespace Engine
