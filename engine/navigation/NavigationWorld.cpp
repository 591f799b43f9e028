/*
 * Owns the navigation mesh of the active scene and drives the agent and obstacle systems that work
 * on it. Loading a scene bakes a new mesh and attaches both systems to it; unloading detaches them
 * before the mesh is freed. Each frame then passes obstacle changes to the mesh, rebuilds tiles
 * and updates the agents, in that order. The systems outlive every mesh, so components can
 * register while there is none. One world at a time is reachable through a file-level pointer,
 * which the components use to find it.
 */
#include "engine/navigation/NavigationWorld.h"

#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/detail/BakeSources.h"
#include "engine/navigation/detail/NavAgentSystem.h"
#include "engine/navigation/detail/NavMeshBaker.h"
#include "engine/navigation/detail/NavMeshData.h"
#include "engine/navigation/detail/NavObstacleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace Engine {

using NavDetail::FromDt;
using NavDetail::ToDt;

namespace {
NavigationWorld* current = nullptr;

template <class T>
size_t CountInScene(Scene& scene) {
  // One vector is passed for every root and its final size is the count, so the call has to append
  // to it, not clear it.
  std::vector<T*> found;
  for (size_t i = 0; i < scene.RootCount(); ++i)
    scene.Root(i)->GetComponentsInChildren(found, true);
  return found.size();
}
}  // namespace

NavigationWorld::NavigationWorld(Runtime& runtime)
    : runtime_(runtime),
      agents_(std::make_unique<NavAgentSystem>()),
      obstacles_(std::make_unique<NavObstacleSystem>()) {
  CORVANS_ASSERT(current == nullptr, "only one navigation world may be installed at a time");
  current = this;
  runtime_.AddSystem(FramePhase::Physics, this);
  // Installed over a running scene: take in what is already enabled, then bake.
  std::vector<NavMeshAgent*> agents;
  FindObjectsOfType(agents);
  for (NavMeshAgent* a : agents)
    if (a->IsActiveAndEnabled()) agents_->Add(*a);
  std::vector<NavMeshObstacle*> obstacles;
  FindObjectsOfType(obstacles);
  for (NavMeshObstacle* o : obstacles)
    if (o->IsActiveAndEnabled()) obstacles_->Add(*o);
  Bake(runtime_.ActiveScene());
}

NavigationWorld::~NavigationWorld() {
  // Detaches both systems while they still exist; resetting them first would leave DropMesh()
  // calling through null pointers.
  DropMesh();
  agents_.reset();
  obstacles_.reset();
  // The runtime may already be gone when it was destroyed first.
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  current = nullptr;
}

NavigationWorld* NavigationWorld::Current() {
  return current;
}

void NavigationWorld::ForEachPolygon(const std::function<void(std::span<const Vector3>)>& visit) const {
  if (!mesh_) return;
  const dtNavMesh& mesh = *mesh_->Mesh();
  Vector3 corners[DT_VERTS_PER_POLYGON];
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // Detour keeps a fixed array of tile slots, and a slot without a header holds no tile.
    if (tile == nullptr || tile->header == nullptr) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are stored as polygons too, but they are links with no area to draw.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      for (int v = 0; v < poly.vertCount; ++v)
        corners[v] = NavDetail::FromDt(&tile->verts[poly.verts[v] * 3]);
      // The corner buffer is reused for the next polygon, so the visitor must copy whatever it
      // wants to keep after it returns.
      visit(std::span<const Vector3>(corners, poly.vertCount));
    }
  }
}

bool NavigationWorld::HasNavMesh() const {
  return mesh_ != nullptr;
}

void NavigationWorld::OnFrame(FramePhase /*phase*/) {
  if (!mesh_) return;
  // Obstacles go first so that their changes can reach this frame's tile rebuilds, and agents last
  // so that they work on the rebuilt mesh and are told whether it changed.
  obstacles_->Update();
  bool changed = mesh_->UpdateTiles();
  agents_->Update(changed);
}

void NavigationWorld::OnSceneLoaded(Scene& scene) {
  Bake(scene);
}

void NavigationWorld::OnSceneUnloaded(Scene& /*scene*/) {
  DropMesh();
}

void NavigationWorld::DropMesh() {
  if (!mesh_) return;
  // Both systems were given a reference to the mesh by Attach(), so they must let go of it before
  // it is freed.
  agents_->Detach();
  obstacles_->Detach();
  mesh_.reset();
}

void NavigationWorld::Bake(Scene& scene) {
  // The old mesh goes first, so a scene without surfaces or a failed bake leaves no mesh at all,
  // not the previous scene's.
  DropMesh();
  NavDetail::BakeSources sources;
  NavDetail::CollectBakeSources(scene, sources);
  if (sources.surfaces == 0) return;  // a scene without navigation
  NavMeshSettings defaults;
  const NavMeshSettings& settings = sources.settings ? *sources.settings : defaults;
  auto start = std::chrono::steady_clock::now();
  std::string error;
  NavDetail::BakeReport report;
  mesh_ = NavDetail::BakeNavMesh(sources, settings, error, &report);
  if (!mesh_) {
    Log::Error("navigation: scene '" + scene.Name() + "' has no navigation mesh: " + error);
    return;
  }
  obstacles_->Reserve(static_cast<size_t>(settings.MaxObstacles));
  // Agents that are in the scene and already registered count twice, so this is an upper estimate
  // with 16 to spare: 5 in the scene and 2 registered reserve 23.
  agents_->Reserve(CountInScene<NavMeshAgent>(scene) + static_cast<size_t>(agents_->Count()) + 16);
  obstacles_->Attach(*mesh_);
  // The scene's first frame already sees its obstacles carved.
  Settle();
  // Agents are attached only after Settle(), so they start on the carved mesh.
  agents_->Attach(*mesh_);
  if (!Log::Enabled(LogLevel::Debug)) return;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char line[200];
  std::snprintf(line, sizeof line,
                "navigation: baked '%s': %d x %d tiles, %d polygons, %d obstacles, %.1f ms",
                scene.Name().c_str(), report.tilesWide, report.tilesHigh, mesh_->PolygonCount(),
                obstacles_->CarvingCount(), ms);
  Log::Debug(line);
}

void NavigationWorld::Settle() {
  if (!mesh_) return;
  mesh_->FlushTiles();
  // Update() returning true calls for another flush, and the loop ends only when a pass returns
  // false. The first flush, above, runs even if no obstacle has anything to do.
  while (obstacles_->Update())
    mesh_->FlushTiles();
}

NavigationStats NavigationWorld::Stats() const {
  NavigationStats s;
  s.agents = agents_->Count();
  s.obstacles = obstacles_->Count();
  s.pendingPaths = agents_->PendingCount();
  // Without a mesh these four fields keep their zero defaults, while the registration counts above
  // are still reported.
  if (mesh_) {
    s.tiles = mesh_->TileCount();
    s.polygons = mesh_->PolygonCount();
    s.carvingObstacles = obstacles_->CarvingCount();
    s.meshVersion = mesh_->Version();
  }
  return s;
}

bool NavigationWorld::SamplePosition(const Vector3& position, float maxDistance, Vector3& hit) const {
  dtPolyRef ref = 0;
  return mesh_ && mesh_->Snap(position, maxDistance, ref, hit);
}

bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to,
                                    std::vector<Vector3>& corners) const {
  // Cleared before any early return, so a failed call leaves no corners from an earlier path.
  corners.clear();
  if (!mesh_) return false;
  float sample = mesh_->Limits().sampleDistance;
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 start, end;
  if (!mesh_->Snap(from, sample, startRef, start) || !mesh_->Snap(to, sample, endRef, end)) return false;
  float s[3], e[3];
  ToDt(start, s);
  ToDt(end, e);
  std::vector<dtPolyRef> path(1024);
  int n = 0;
  dtStatus st = mesh_->Query()->findPath(startRef, endRef, s, e, mesh_->Filter(), path.data(), &n, 1024);
  if (dtStatusFailed(st) || n == 0) return false;
  // The search can succeed without arriving: Detour then returns the polygons leading to the
  // nearest one it reached. The path is complete only if its last polygon is the one the
  // destination was snapped to.
  bool complete = path[static_cast<size_t>(n - 1)] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  // Moves the end point onto the last polygon reached, so the straightened path stops on the mesh
  // there. The corners are still filled in, although the function returns false.
  if (!complete) mesh_->Query()->closestPointOnPoly(path[static_cast<size_t>(n - 1)], e, e, nullptr);
  std::vector<float> verts(256 * 3);
  int count = 0;
  // Turns the chain of polygons into corner points, at most 256 of them, the size verts was given.
  mesh_->Query()->findStraightPath(s, e, path.data(), n, verts.data(), nullptr, nullptr, &count, 256);
  for (int i = 0; i < count; ++i)
    corners.push_back(FromDt(&verts[static_cast<size_t>(i) * 3]));
  return complete;
}

}  // namespace Engine
