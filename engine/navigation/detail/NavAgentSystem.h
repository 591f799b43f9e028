#pragma once
// The navigation world's agents: each one's corridor (the polygons from the agent to its
// target), its corners, and the queue of path searches run within the per-frame budget.
#include <DetourNavMesh.h>

#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavHandle.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/SlotPool.h"

namespace Engine {

namespace NavDetail {
class NavMeshData;
}

class NavAgentSystem {
 public:
  NavAgentSystem();
  ~NavAgentSystem();
  NavAgentSystem(const NavAgentSystem&) = delete;
  NavAgentSystem& operator=(const NavAgentSystem&) = delete;

  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);

  // A new mesh: every agent is placed on it where its object stands.
  void Attach(NavDetail::NavMeshData& mesh);
  // The mesh goes: agents keep their slots but lose position, path and destination.
  void Detach();
  // Sizes pools for `count` agents so that enabling that many allocates nothing.
  void Reserve(size_t count);

  // Follows objects (warping after teleports), revalidates paths after the mesh changed,
  // then runs queued searches within the budget.
  void Update(bool meshChanged);

  bool SetDestination(NavAgentHandle h, const Vector3& target);
  void ResetPath(NavAgentHandle h);
  bool Warp(NavAgentHandle h);
  Vector3 Destination(NavAgentHandle h) const;
  bool HasPath(NavAgentHandle h) const;
  bool PathPending(NavAgentHandle h) const;
  NavMeshPathStatus PathStatus(NavAgentHandle h) const;
  std::span<const Vector3> Corners(NavAgentHandle h) const;
  float RemainingDistance(NavAgentHandle h) const;
  bool IsOnNavMesh(NavAgentHandle h) const;
  Vector3 NextPosition(NavAgentHandle h) const;

  int Count() const { return static_cast<int>(agents_.LiveCount()); }
  int PendingCount() const { return queueCount_ + (searching_.IsNull() ? 0 : 1); }

  struct Agent;  // defined with the system's code

 private:
  bool WarpNow(Agent& a, const Vector3& objectPosition);
  void SyncPosition(Agent& a, bool meshChanged);
  void Revalidate(Agent& a);
  void DropPath(Agent& a);
  bool TryAdjustTarget(Agent& a);
  void EnsureCorners(Agent& a) const;

  void Enqueue(Agent& a, NavAgentHandle h, bool front = false);
  void Unqueue(NavAgentHandle h);
  void GrowQueue(size_t capacity);
  void ProcessQueue();
  bool BeginNextSearch();
  void FinishSearch(unsigned int status);
  void RestartSearch();

  NavDetail::SlotPool<Agent, NavAgentHandle> agents_;
  NavDetail::NavMeshData* mesh_ = nullptr;

  // Ring of agents waiting for a search; an agent is in it at most once.
  std::vector<NavAgentHandle> queue_;
  int queueHead_ = 0;
  int queueCount_ = 0;

  // The search in flight in the mesh's path query.
  NavAgentHandle searching_;
  dtPolyRef searchEndRef_ = 0;
  float searchStart_[3] = {0, 0, 0};
  float searchEnd_[3] = {0, 0, 0};
  std::vector<dtPolyRef> pathBuffer_;
};

}  // namespace Engine
