#pragma once
// Bakes a tiled navigation mesh with a tile cache from a scene's bake sources: every tile is
// voxelised on its own (in parallel), its walkable layers stored in the tile cache, and the
// mesh tiles built from them.
#include <memory>
#include <string>

namespace Engine {
class NavMeshSettings;
}

namespace Engine::NavDetail {

class NavMeshData;
struct BakeSources;

struct BakeReport {
  int tilesWide = 0;
  int tilesHigh = 0;
  int layers = 0;
  int triangles = 0;
};

// Null with `error` set when the settings or the level cannot make a mesh. `threads` 0 means
// one per hardware thread.
std::unique_ptr<NavMeshData> BakeNavMesh(const BakeSources& sources, const NavMeshSettings& settings,
                                         std::string& error, BakeReport* report = nullptr, int threads = 0);

}  // namespace Engine::NavDetail
