/*
 * Keeps a baked mesh usable at run time: it finds the polygon nearest to a point and rebuilds
 * tiles as obstacles come and go. Queued obstacle requests set a dirty flag, which UpdateTiles
 * works off a few tiles per call until the cache reports nothing left. Running out of scratch
 * memory causes a rebuild of the whole grid.
 */
#include "engine/navigation/detail/NavMeshData.h"

#include <DetourTileCache.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/detail/TileCacheSupport.h"

namespace Engine::NavDetail {

NavMeshData::NavMeshData()
    : compressor_(std::make_unique<RawLayerCompressor>()),
      meshProcess_(std::make_unique<WalkableMeshProcess>()) {
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
}

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(pathQuery_);
  dtFreeNavMeshQuery(query_);
  // The tile cache only refers to the mesh; the mesh owns its tiles' data.
  dtFreeTileCache(cache_);
  dtFreeNavMesh(mesh_);
}

// Detour searches a box, whose corners lie further away than maxDistance, so the flat distance is
// tested again. With a limit of 1, an offset of 0.8 in both x and z gives 1.28 and is refused. On
// failure ref is 0 and onMesh is left untouched.
bool NavMeshData::Snap(const Vector3& p, float maxDistance, dtPolyRef& ref, Vector3& onMesh) const {
  float center[3], extents[3] = {maxDistance, limits_.agentHeight, maxDistance}, nearest[3];
  ToDt(p, center);
  ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, nearest)) || ref == 0)
    return false;
  float dx = nearest[0] - center[0], dz = nearest[2] - center[2];
  if (dx * dx + dz * dz > maxDistance * maxDistance) {
    ref = 0;
    return false;
  }
  onMesh = FromDt(nearest);
  return true;
}

void NavMeshData::FlushTiles() {
  while (tilesDirty_)
    UpdateTiles(1 << 20);
}

bool NavMeshData::UpdateTiles() {
  return UpdateTiles(limits_.maxTileRebuildsPerFrame);
}

bool NavMeshData::UpdateTiles(int maxTiles) {
  if (!tilesDirty_) return false;
  for (int i = 0; i < maxTiles; ++i) {
    bool upToDate = false;
    // One call rebuilds at most one tile, so the loop count is the tile budget.
    dtStatus status = cache_->update(0, mesh_, &upToDate);
    if (dtStatusFailed(status) && scratch_->GrowIfExhausted()) {
      // The tile that failed kept its old carving and is off the cache's list: start over.
      Log::Warning("navigation: tile rebuild ran out of scratch memory; rebuilding every tile");
      RebuildAllTiles();
    }
    if (upToDate) {
      tilesDirty_ = false;
      break;
    }
  }
  // Raised even when the budget ran out, since tiles may already have been replaced.
  ++version_;
  return true;
}

void NavMeshData::RebuildAllTiles() {
  for (int ty = 0; ty < tilesHigh_; ++ty)
    for (int tx = 0; tx < tilesWide_; ++tx) {
      dtStatus status = cache_->buildNavMeshTilesAt(tx, ty, mesh_);
      if (dtStatusFailed(status) && scratch_->GrowIfExhausted())
        status = cache_->buildNavMeshTilesAt(tx, ty, mesh_);
      if (dtStatusFailed(status))
        Log::Error("navigation: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                   " could not be rebuilt");
    }
}

int NavMeshData::TileCount() const {
  int n = 0;
  // The const pointer selects getTile's public overload; the non-const one is private.
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh->getTile(i); t->header != nullptr) ++n;
  return n;
}

int NavMeshData::PolygonCount() const {
  int n = 0;
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh->getTile(i); t->header != nullptr) n += t->header->polyCount;
  return n;
}

}  // namespace Engine::NavDetail
