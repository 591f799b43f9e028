#pragma once
// The navigation module of a runtime: bakes the active scene's mesh when the scene loads,
// carves obstacles and serves agents. The app and tests install it on their runtime, best
// before the first scene load (installed later, it bakes the running scene at once):
//
//   Engine::NavigationWorld navigation(runtime);
//
// The bake is part of the scene load: tiles are voxelised on worker threads, joined before the
// scene's first frame. The world may go before or after its runtime.
//
// It runs in the Physics phase, after systems installed before it (install it after the
// physics world, so agents see positions after the push-out): obstacle changes re-carve their
// tiles (a few per frame), agents take their objects' positions (warping after a teleport),
// and queued path searches run within a per-frame budget. Game code's Update then reads fresh
// corners. A scene without surfaces bakes nothing and costs nothing per frame.
//
// Per-frame work allocates nothing once the pools are warm (they are sized at scene load);
// only re-carving a tile allocates, inside Detour.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/FrameSystem.h"

namespace Engine {

class Runtime;
class NavAgentSystem;
class NavObstacleSystem;
namespace NavDetail {
class NavMeshData;
}

struct NavigationStats {
  int tiles = 0;  // mesh tiles (one per layer of a tile)
  int polygons = 0;
  int agents = 0;
  int obstacles = 0;          // registered (enabled) obstacles
  int carvingObstacles = 0;   // of those, carved into the mesh
  int pendingPaths = 0;       // agents waiting for a path search
  long long meshVersion = 0;  // increases on every bake and every re-carve
};

class NavigationWorld final : public FrameSystem {
 public:
  explicit NavigationWorld(Runtime& runtime);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // The installed world, or null.
  static NavigationWorld* Current();

  bool HasNavMesh() const;
  NavigationStats Stats() const;

  // The point of the mesh nearest `position`, within `maxDistance` horizontally (and the
  // agent height vertically).
  bool SamplePosition(const Vector3& position, float maxDistance, Vector3& hit) const;
  // A whole path search now, for tools and tests (game agents use NavMeshAgent). Fills the
  // straightened corners and returns true when the path reaches `to`'s nearest mesh point.
  bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;
  // For tools and tests: carries out every pending obstacle change and tile rebuild now, as
  // the bake does for the scene's first frame, instead of a few tiles per frame.
  void Settle();

  // For debug drawing: the corners of every polygon of the mesh, tile by tile.
  void ForEachPolygon(const std::function<void(std::span<const Vector3>)>& visit) const;

  void OnFrame(FramePhase phase) override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloaded(Scene& scene) override;

  NavAgentSystem& Agents() { return *agents_; }
  NavObstacleSystem& Obstacles() { return *obstacles_; }

 private:
  void Bake(Scene& scene);
  void DropMesh();

  Runtime& runtime_;
  std::unique_ptr<NavDetail::NavMeshData> mesh_;
  std::unique_ptr<NavAgentSystem> agents_;
  std::unique_ptr<NavObstacleSystem> obstacles_;
};

}  // namespace Engine
