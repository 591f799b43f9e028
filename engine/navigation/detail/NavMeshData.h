#pragma once
// A baked navigation mesh with its tile cache (which re-carves tiles when obstacles change)
// and the queries agents use. Made by BakeNavMesh; freed whole when its scene unloads.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/math/Vector3.h"

class dtTileCache;

namespace Engine::NavDetail {

class TileScratchAllocator;
class RawLayerCompressor;
class WalkableMeshProcess;

// The settings values the run-time side needs, copied from the baked settings.
struct NavMeshLimits {
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float sampleDistance = 2.0f;
  int maxPathIterationsPerFrame = 4096;
  int maxTileRebuildsPerFrame = 4;
  int maxObstacles = 256;
};

class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* Mesh() const { return mesh_; }
  dtTileCache* Cache() const { return cache_; }
  // For per-agent work and one-off searches (its node pool is never held across calls).
  dtNavMeshQuery* Query() const { return query_; }
  // Holds the sliced search in flight across frames; nothing else may use it.
  dtNavMeshQuery* PathQuery() const { return pathQuery_; }
  const dtQueryFilter* Filter() const { return &filter_; }
  const NavMeshLimits& Limits() const { return limits_; }
  TileScratchAllocator& Scratch() const { return *scratch_; }
  RawLayerCompressor& Compressor() const { return *compressor_; }
  WalkableMeshProcess& MeshProcess() const { return *meshProcess_; }

  // The nearest polygon within maxDistance horizontally and the agent height vertically.
  bool Snap(const Vector3& p, float maxDistance, dtPolyRef& ref, Vector3& onMesh) const;

  // Obstacle requests were queued in the tile cache.
  void MarkTilesDirty() { tilesDirty_ = true; }
  // Rebuilds up to the per-frame number of tiles that obstacle changes touched; true when the
  // mesh changed (polygon refs of the rebuilt tiles are then stale).
  bool UpdateTiles();
  // Every pending rebuild at once (scene load only).
  void FlushTiles();
  long long Version() const { return version_; }

  int TileCount() const;
  int PolygonCount() const;

 private:
  friend class NavMeshBakeJob;
  bool UpdateTiles(int maxTiles);
  void RebuildAllTiles();

  dtNavMesh* mesh_ = nullptr;
  dtTileCache* cache_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtNavMeshQuery* pathQuery_ = nullptr;
  dtQueryFilter filter_;
  NavMeshLimits limits_;
  std::unique_ptr<TileScratchAllocator> scratch_;
  std::unique_ptr<RawLayerCompressor> compressor_;
  std::unique_ptr<WalkableMeshProcess> meshProcess_;
  int tilesWide_ = 0;
  int tilesHigh_ = 0;
  bool tilesDirty_ = false;
  long long version_ = 1;
};

// Vector3 <-> Detour's float[3].
inline void ToDt(const Vector3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vector3 FromDt(const float* p) {
  return {p[0], p[1], p[2]};
}

}  // namespace Engine::NavDetail
