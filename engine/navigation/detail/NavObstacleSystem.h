#pragma once
// The navigation world's obstacles: each enabled NavMeshObstacle holds a slot whose carve is
// requested from the tile cache, retried while the cache's request queue is full, and
// re-requested when the obstacle moves past its threshold.
#include <DetourTileCache.h>

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavHandle.h"
#include "engine/navigation/detail/SlotPool.h"

namespace Engine {

class NavMeshObstacle;
namespace NavDetail {
class NavMeshData;
}

class NavObstacleSystem {
 public:
  NavObstacleSystem();
  ~NavObstacleSystem();
  NavObstacleSystem(const NavObstacleSystem&) = delete;
  NavObstacleSystem& operator=(const NavObstacleSystem&) = delete;

  void Add(NavMeshObstacle& obstacle);
  void Remove(NavMeshObstacle& obstacle);
  bool IsCarving(const NavMeshObstacle& obstacle) const;

  // A new mesh: every registered obstacle asks to be carved into it.
  void Attach(NavDetail::NavMeshData& mesh);
  // The mesh goes, and its carves with it.
  void Detach();
  void Reserve(size_t count);

  // Retries refused requests and re-carves moved obstacles; true when it asked the tile cache
  // for anything.
  bool Update();

  int Count() const { return static_cast<int>(slots_.LiveCount()); }
  int CarvingCount() const;

 private:
  struct Shape {
    bool cylinder = false;
    bool oriented = false;  // a box turned about the vertical axis
    Vector3 center;         // box centre, or the cylinder's base
    Vector3 halfExtents;    // box
    float yaw = 0;          // radians
    float radius = 0;       // cylinder
    float height = 0;
  };
  struct Slot {
    NavMeshObstacle* owner = nullptr;
    dtObstacleRef ref = 0;
    bool pendingAdd = false;
    bool warnedFull = false;
    bool warnedWide = false;
    uint32_t transformVersion = 0;
    Shape carved;
  };

  Shape ComputeShape(const NavMeshObstacle& o) const;
  bool NeedsRecarve(const Slot& s) const;
  bool TryAdd(Slot& s);
  bool RemoveCarve(dtObstacleRef ref);
  void WarnIfTooWide(Slot& s) const;

  NavDetail::SlotPool<Slot, NavObstacleHandle> slots_;
  NavDetail::NavMeshData* mesh_ = nullptr;
  // Removals the cache's request queue refused; retried each frame.
  std::vector<dtObstacleRef> pendingRemovals_;
};

}  // namespace Engine
