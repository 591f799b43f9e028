#pragma once
// How a level's navigation mesh is baked and how much navigation work a frame may do. One
// settings asset usually serves every level; a surface without one uses these defaults.
// Lengths are metres, angles degrees. Bad values are refused at bake time, with the reason.
#include <string>

#include "engine/data/Asset.h"

namespace Engine {

template <class T>
class TypeBuilder;

class NavMeshSettings : public Asset {
 public:
  // Voxel size of the bake: smaller cells follow edges closer and bake slower.
  float CellSize = 0.25f;
  float CellHeight = 0.2f;
  // The one agent size the mesh is baked for: walls are kept AgentRadius away.
  float AgentRadius = 0.4f;
  float AgentHeight = 2.0f;
  float AgentMaxClimb = 0.4f;
  float AgentMaxSlope = 45.0f;
  // Cells along a tile's side; a carved obstacle rebuilds the tiles it touches.
  int TileSize = 48;
  // How far (in cells) simplified mesh edges may stray from the voxel outline.
  float EdgeMaxError = 1.3f;

  // Obstacles that can carve at once.
  int MaxObstacles = 256;
  // Path search steps (A* node expansions) all agents share per frame.
  int MaxPathIterationsPerFrame = 4096;
  // Tiles re-carved per frame after obstacles change.
  int MaxTileRebuildsPerFrame = 4;
  // How far from the mesh a destination or an agent may stand and still be snapped onto it.
  float SampleDistance = 2.0f;

  static void Describe(TypeBuilder<NavMeshSettings>& t);

  // Empty when every value is usable, else what is wrong with the first bad one.
  std::string Validate() const;
};

}  // namespace Engine
