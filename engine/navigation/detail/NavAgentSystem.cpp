#include "engine/navigation/detail/NavAgentSystem.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/navigation/detail/NavMeshData.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using NavDetail::FromDt;
using NavDetail::ToDt;

namespace {
// Polygons a corridor can hold; a path across a 200 m level takes a few hundred at most.
constexpr int kMaxPath = 1024;
// Corners kept per agent; movement code reads the first few, the rest feed the remaining
// distance (a longer path adds the straight distance from the last kept corner to its end).
constexpr int kMaxCorners = 32;
// A destination that drifts from the one last searched for by more than this (or than a
// quarter of the searched path's span, for far destinations) gets a new search, though the
// corridor could be stretched to it: stretching keeps a path valid, not short.
constexpr float kRetargetDistance = 2.0f;
constexpr float kRetargetFraction = 0.25f;
// Snapped positions closer than this count as the same.
constexpr float kSamePoint = 1e-3f;

float Distance2D(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

struct NavAgentSystem::Agent {
  NavMeshAgent* owner = nullptr;  // valid while the slot is held (between enable and disable)
  dtPathCorridor corridor;
  bool onMesh = false;
  Vector3 objectPosition;  // where the object stood at the last sync
  Vector3 position;        // on the mesh

  bool hasTarget = false;
  Vector3 requested;  // as given to SetDestination
  dtPolyRef targetRef = 0;
  Vector3 target;           // snapped onto the mesh
  Vector3 searched;         // the target the last completed search aimed at
  float retargetDrift = 0;  // how far `target` may drift from `searched` before a new search

  bool hasPath = false;
  bool queued = false;   // waiting for a search or in one
  bool restart = false;  // warped while its search ran: the result starts in the wrong place
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;

  bool cornersDirty = true;
  int cornerCount = 0;
  float remaining = 0;
  std::array<Vector3, kMaxCorners> corners;

  void Reset(NavMeshAgent& by) {
    owner = &by;
    onMesh = hasTarget = hasPath = queued = restart = false;
    status = NavMeshPathStatus::Invalid;
    targetRef = 0;
    cornersDirty = true;
    cornerCount = 0;
    remaining = 0;
    objectPosition = position = by.GetTransform().Position();
  }
};

NavAgentSystem::NavAgentSystem() : pathBuffer_(kMaxPath) {}

NavAgentSystem::~NavAgentSystem() {
  // The world can go before its scene: leave no component holding a handle into it.
  agents_.ForEach([](NavAgentHandle, Agent& a) { a.owner->handle_ = {}; });
}

namespace {
void InitAgent(NavAgentSystem::Agent& a) {
  a.corridor.init(kMaxPath);
}
}  // namespace

void NavAgentSystem::Reserve(size_t count) {
  agents_.Reserve(count, InitAgent);
  GrowQueue(agents_.Capacity());
}

void NavAgentSystem::Add(NavMeshAgent& agent) {
  if (!agent.handle_.IsNull()) return;
  NavAgentHandle h = agents_.Acquire(InitAgent);
  Agent& a = *agents_.Get(h);
  GrowQueue(agents_.Capacity());
  a.Reset(agent);
  agent.handle_ = h;
  if (mesh_) WarpNow(a, a.objectPosition);
}

void NavAgentSystem::Remove(NavMeshAgent& agent) {
  NavAgentHandle h = agent.handle_;
  agent.handle_ = {};
  if (!agents_.Valid(h)) return;
  if (searching_ == h) searching_ = {};
  Unqueue(h);
  agents_.Get(h)->owner = nullptr;
  agents_.Release(h);
}

void NavAgentSystem::Attach(NavDetail::NavMeshData& mesh) {
  mesh_ = &mesh;
  agents_.ForEach([this](NavAgentHandle, Agent& a) { WarpNow(a, a.owner->GetTransform().Position()); });
}

void NavAgentSystem::Detach() {
  mesh_ = nullptr;
  searching_ = {};
  queueHead_ = queueCount_ = 0;
  agents_.ForEach([](NavAgentHandle, Agent& a) { a.Reset(*a.owner); });
  // The scene's agents are gone with it; their corridors are sized again for the next one.
  agents_.DropFreeValues();
}

// --- Following the object -------------------------------------------------------------------

bool NavAgentSystem::WarpNow(Agent& a, const Vector3& objectPosition) {
  a.objectPosition = objectPosition;
  a.hasPath = false;
  a.cornersDirty = true;
  dtPolyRef ref = 0;
  Vector3 snapped;
  if (!mesh_ || !mesh_->Snap(objectPosition, mesh_->Limits().sampleDistance, ref, snapped)) {
    a.onMesh = false;
    a.position = objectPosition;
    return false;
  }
  float p[3];
  ToDt(snapped, p);
  a.corridor.reset(ref, p);
  a.onMesh = true;
  a.position = snapped;
  if (a.hasTarget) {
    NavAgentHandle h = a.owner->handle_;
    if (searching_ == h)
      a.restart = true;
    else if (!a.queued)
      Enqueue(a, h);
  }
  return true;
}

void NavAgentSystem::SyncPosition(Agent& a, bool meshChanged) {
  Vector3 p = a.owner->GetTransform().Position();
  if (!a.onMesh) {
    if (p != a.objectPosition || meshChanged) WarpNow(a, p);
    return;
  }
  if (meshChanged) {
    Revalidate(a);
    if (!a.onMesh) return;
  }
  if (p == a.objectPosition) return;
  const NavDetail::NavMeshLimits& lim = mesh_->Limits();
  // Beyond a step's length a move is a teleport or a jump: moving the corridor along the
  // surface could take it round a wall, so the agent starts over where the object landed.
  float step = std::max(1.0f, 2.0f * lim.agentRadius);
  if (Distance2D(p, a.objectPosition) > step) {
    WarpNow(a, p);
    return;
  }
  a.objectPosition = p;
  float np[3];
  ToDt(p, np);
  bool moved = a.corridor.movePosition(np, mesh_->Query(), mesh_->Filter());
  Vector3 on = FromDt(a.corridor.getPos());
  // A walk that ends off the corridor's surface (pushed through a wall, onto another floor)
  // starts over too.
  if (!moved || Distance2D(on, p) > step || std::fabs(on.y - p.y) > lim.agentHeight) {
    WarpNow(a, p);
    return;
  }
  a.position = on;
  a.cornersDirty = true;
}

// Tiles were rebuilt: polygon refs in them are stale.
void NavAgentSystem::Revalidate(Agent& a) {
  dtNavMeshQuery* q = mesh_->Query();
  if (!q->isValidPolyRef(a.corridor.getFirstPoly(), mesh_->Filter())) {
    WarpNow(a, a.owner->GetTransform().Position());
    return;
  }
  if (a.hasTarget && !q->isValidPolyRef(a.targetRef, mesh_->Filter())) {
    dtPolyRef ref = 0;
    Vector3 snapped;
    if (!mesh_->Snap(a.requested, mesh_->Limits().sampleDistance, ref, snapped)) {
      DropPath(a);
      return;
    }
    a.targetRef = ref;
    a.target = snapped;
  }
  if (!a.hasPath) return;
  const dtPolyRef* path = a.corridor.getPath();
  bool valid = true;
  for (int i = 0; i < a.corridor.getPathCount() && valid; ++i)
    valid = q->isValidPolyRef(path[i], mesh_->Filter());
  if (!valid) {
    float pos[3];
    ToDt(a.position, pos);
    a.corridor.trimInvalidPath(a.corridor.getFirstPoly(), pos, q, mesh_->Filter());
    a.cornersDirty = true;
  }
  // A re-carve can block a path or open a shorter one; a partial path may now get through.
  if ((!valid || a.status == NavMeshPathStatus::Partial) && !a.queued) Enqueue(a, a.owner->handle_);
}

void NavAgentSystem::Update(bool meshChanged) {
  if (!mesh_) return;
  if (meshChanged) RestartSearch();
  agents_.ForEach([&](NavAgentHandle, Agent& a) { SyncPosition(a, meshChanged); });
  ProcessQueue();
}

// --- Destinations ---------------------------------------------------------------------------

void NavAgentSystem::DropPath(Agent& a) {
  a.hasTarget = false;
  a.hasPath = false;
  a.status = NavMeshPathStatus::Invalid;
  a.cornersDirty = true;
  if (a.onMesh) {
    float p[3];
    ToDt(a.position, p);
    a.corridor.reset(a.corridor.getFirstPoly(), p);
  }
}

bool NavAgentSystem::SetDestination(NavAgentHandle h, const Vector3& target) {
  Agent* a = agents_.Get(h);
  if (a == nullptr) return false;
  if (!mesh_ || !a->onMesh) {
    DropPath(*a);
    return false;
  }
  if (a->hasTarget && target == a->requested) return true;
  dtPolyRef ref = 0;
  Vector3 snapped;
  if (!mesh_->Snap(target, mesh_->Limits().sampleDistance, ref, snapped)) {
    DropPath(*a);
    return false;
  }
  bool same =
      a->hasTarget && ref == a->targetRef && (snapped - a->target).SqrMagnitude() < kSamePoint * kSamePoint;
  a->hasTarget = true;
  a->requested = target;
  a->targetRef = ref;
  a->target = snapped;
  if (same || a->queued) return true;  // a waiting search takes the latest target when it starts
  if (a->hasPath && TryAdjustTarget(*a)) return true;
  Enqueue(*a, h);
  return true;
}

// Spares a search for a target that moved a little: a complete path is stretched to it; a
// partial one (the target is out of reach) stays as it is, since searching again would only
// explore the whole reachable mesh once more.
bool NavAgentSystem::TryAdjustTarget(Agent& a) {
  if (Distance2D(a.target, a.searched) > a.retargetDrift) return false;
  if (a.status == NavMeshPathStatus::Partial) return true;
  float t[3];
  ToDt(a.target, t);
  a.corridor.moveTargetPosition(t, mesh_->Query(), mesh_->Filter());
  a.cornersDirty = true;
  return a.corridor.getLastPoly() == a.targetRef &&
         (FromDt(a.corridor.getTarget()) - a.target).Magnitude() < 0.01f;
}

void NavAgentSystem::ResetPath(NavAgentHandle h) {
  if (Agent* a = agents_.Get(h)) DropPath(*a);
}

bool NavAgentSystem::Warp(NavAgentHandle h) {
  Agent* a = agents_.Get(h);
  return a && WarpNow(*a, a->owner->GetTransform().Position());
}

// --- The search queue -----------------------------------------------------------------------

void NavAgentSystem::GrowQueue(size_t capacity) {
  if (queue_.size() >= capacity) return;
  std::vector<NavAgentHandle> grown(std::max(capacity, queue_.size() * 2));
  for (int i = 0; i < queueCount_; ++i)
    grown[static_cast<size_t>(i)] = queue_[(queueHead_ + i) % queue_.size()];
  queue_.swap(grown);
  queueHead_ = 0;
}

void NavAgentSystem::Enqueue(Agent& a, NavAgentHandle h, bool front) {
  a.queued = true;
  int size = static_cast<int>(queue_.size());
  if (front) {
    queueHead_ = (queueHead_ + size - 1) % size;
    queue_[static_cast<size_t>(queueHead_)] = h;
  } else {
    queue_[static_cast<size_t>((queueHead_ + queueCount_) % size)] = h;
  }
  ++queueCount_;
}

void NavAgentSystem::Unqueue(NavAgentHandle h) {
  int size = static_cast<int>(queue_.size()), kept = 0;
  for (int i = 0; i < queueCount_; ++i) {
    NavAgentHandle e = queue_[static_cast<size_t>((queueHead_ + i) % size)];
    if (!(e == h)) queue_[static_cast<size_t>((queueHead_ + kept++) % size)] = e;
  }
  queueCount_ = kept;
}

void NavAgentSystem::RestartSearch() {
  NavAgentHandle h = searching_;
  searching_ = {};
  if (Agent* a = agents_.Get(h)) {
    a->restart = false;
    Enqueue(*a, h, true);
  }
}

bool NavAgentSystem::BeginNextSearch() {
  while (queueCount_ > 0) {
    NavAgentHandle h = queue_[static_cast<size_t>(queueHead_)];
    queueHead_ = (queueHead_ + 1) % static_cast<int>(queue_.size());
    --queueCount_;
    Agent* a = agents_.Get(h);
    if (a == nullptr) continue;
    if (!a->onMesh || !a->hasTarget) {
      a->queued = false;
      continue;
    }
    ToDt(a->position, searchStart_);
    ToDt(a->target, searchEnd_);
    searchEndRef_ = a->targetRef;
    dtStatus st = mesh_->PathQuery()->initSlicedFindPath(a->corridor.getFirstPoly(), a->targetRef,
                                                         searchStart_, searchEnd_, mesh_->Filter());
    if (dtStatusFailed(st)) {
      a->queued = false;
      a->hasPath = false;
      a->status = NavMeshPathStatus::Invalid;
      a->cornersDirty = true;
      continue;
    }
    searching_ = h;
    return true;
  }
  return false;
}

void NavAgentSystem::ProcessQueue() {
  int budget = mesh_->Limits().maxPathIterationsPerFrame;
  while (budget > 0) {
    if (searching_.IsNull() && !BeginNextSearch()) return;
    int done = 0;
    dtStatus st = mesh_->PathQuery()->updateSlicedFindPath(budget, &done);
    budget -= std::max(done, 1);
    if (dtStatusInProgress(st)) return;
    FinishSearch(st);
  }
}

void NavAgentSystem::FinishSearch(unsigned int status) {
  NavAgentHandle h = searching_;
  searching_ = {};
  Agent* a = agents_.Get(h);
  if (a == nullptr) return;
  if (a->restart) {
    a->restart = false;
    Enqueue(*a, h);
    return;
  }
  a->queued = false;
  a->cornersDirty = true;
  if (!a->hasTarget || !a->onMesh) return;  // dropped, or off the mesh, while the search ran
  int n = 0;
  if (dtStatusSucceed(status))
    status = mesh_->PathQuery()->finalizeSlicedFindPath(pathBuffer_.data(), &n, kMaxPath);
  if (dtStatusFailed(status) || n == 0) {
    a->hasPath = false;
    a->status = NavMeshPathStatus::Invalid;
    return;
  }
  bool partial =
      dtStatusDetail(status, DT_PARTIAL_RESULT) || pathBuffer_[static_cast<size_t>(n - 1)] != searchEndRef_;
  float end[3];
  dtVcopy(end, searchEnd_);
  if (partial)
    mesh_->Query()->closestPointOnPoly(pathBuffer_[static_cast<size_t>(n - 1)], searchEnd_, end, nullptr);
  // The path starts where the agent stood when the search began; walk the corridor's start
  // to where it stands now.
  a->corridor.reset(pathBuffer_[0], searchStart_);
  a->corridor.setCorridor(end, pathBuffer_.data(), n);
  float now[3];
  ToDt(a->objectPosition, now);
  if (a->corridor.movePosition(now, mesh_->Query(), mesh_->Filter()))
    a->position = FromDt(a->corridor.getPos());
  a->hasPath = true;
  a->status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  a->searched = FromDt(searchEnd_);
  a->retargetDrift =
      std::max(kRetargetDistance, kRetargetFraction * Distance2D(FromDt(searchStart_), a->searched));
  // The destination moved while the search ran.
  if (Distance2D(a->searched, a->target) > kSamePoint && !TryAdjustTarget(*a)) Enqueue(*a, h);
}

// --- Reading the path -----------------------------------------------------------------------

void NavAgentSystem::EnsureCorners(Agent& a) const {
  if (!a.cornersDirty) return;
  a.cornersDirty = false;
  a.cornerCount = 0;
  a.remaining = 0;
  if (!mesh_ || !a.onMesh || !a.hasPath) return;
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  int n = a.corridor.findCorners(verts, flags, polys, kMaxCorners - 1, mesh_->Query(), mesh_->Filter());
  a.corners[0] = a.position;
  for (int i = 0; i < n; ++i)
    a.corners[static_cast<size_t>(i + 1)] = FromDt(&verts[i * 3]);
  a.cornerCount = n + 1;
  for (int i = 1; i < a.cornerCount; ++i)
    a.remaining +=
        Vector3::Distance(a.corners[static_cast<size_t>(i - 1)], a.corners[static_cast<size_t>(i)]);
  if (n > 0 && !(flags[n - 1] & DT_STRAIGHTPATH_END))
    a.remaining += Vector3::Distance(a.corners[static_cast<size_t>(n)], FromDt(a.corridor.getTarget()));
}

Vector3 NavAgentSystem::Destination(NavAgentHandle h) const {
  const Agent* a = agents_.Get(h);
  if (a == nullptr) return {};
  return a->hasTarget ? a->target : a->position;
}

bool NavAgentSystem::HasPath(NavAgentHandle h) const {
  const Agent* a = agents_.Get(h);
  return a && a->hasPath;
}

bool NavAgentSystem::PathPending(NavAgentHandle h) const {
  const Agent* a = agents_.Get(h);
  return a && a->queued && a->hasTarget;
}

NavMeshPathStatus NavAgentSystem::PathStatus(NavAgentHandle h) const {
  const Agent* a = agents_.Get(h);
  return a && a->hasPath ? a->status : NavMeshPathStatus::Invalid;
}

std::span<const Vector3> NavAgentSystem::Corners(NavAgentHandle h) const {
  Agent* a = agents_.Get(h);
  if (a == nullptr) return {};
  EnsureCorners(*a);
  return {a->corners.data(), static_cast<size_t>(a->cornerCount)};
}

float NavAgentSystem::RemainingDistance(NavAgentHandle h) const {
  Agent* a = agents_.Get(h);
  if (a == nullptr) return 0;
  EnsureCorners(*a);
  return a->remaining;
}

bool NavAgentSystem::IsOnNavMesh(NavAgentHandle h) const {
  const Agent* a = agents_.Get(h);
  return a && a->onMesh;
}

Vector3 NavAgentSystem::NextPosition(NavAgentHandle h) const {
  const Agent* a = agents_.Get(h);
  return a ? a->position : Vector3{};
}

}  // namespace Engine
