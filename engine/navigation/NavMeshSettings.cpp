/*
 * Describes the bake settings to the type builder and checks that their values can be used.
 * Validate() tests the fields one after another and returns the message for the first bad one, or
 * an empty string when all pass. The order matters in one place: the tile size limit divides by
 * CellSize, so that field and AgentRadius have to be checked before it.
 */
#include "engine/navigation/NavMeshSettings.h"

#include <cmath>

#include "engine/data/TypeBuilder.h"

namespace Engine {

void NavMeshSettings::Describe(TypeBuilder<NavMeshSettings>& t) {
  t.Field("CellSize", &NavMeshSettings::CellSize)
      .Field("CellHeight", &NavMeshSettings::CellHeight)
      .Field("AgentRadius", &NavMeshSettings::AgentRadius)
      .Field("AgentHeight", &NavMeshSettings::AgentHeight)
      .Field("AgentMaxClimb", &NavMeshSettings::AgentMaxClimb)
      .Field("AgentMaxSlope", &NavMeshSettings::AgentMaxSlope)
      .Field("TileSize", &NavMeshSettings::TileSize)
      .Field("EdgeMaxError", &NavMeshSettings::EdgeMaxError)
      .Field("MaxObstacles", &NavMeshSettings::MaxObstacles)
      .Field("MaxPathIterationsPerFrame", &NavMeshSettings::MaxPathIterationsPerFrame)
      .Field("MaxTileRebuildsPerFrame", &NavMeshSettings::MaxTileRebuildsPerFrame)
      .Field("SampleDistance", &NavMeshSettings::SampleDistance);
}

namespace {
bool Positive(float v) {
  // The finite test is there to refuse infinity; NaN would already fail the comparison.
  return std::isfinite(v) && v > 0;
}
bool NonNegative(float v) {
  return std::isfinite(v) && v >= 0;
}
}  // namespace

std::string NavMeshSettings::Validate() const {
  if (!Positive(CellSize)) return "CellSize must be greater than 0";
  if (!Positive(CellHeight)) return "CellHeight must be greater than 0";
  if (!NonNegative(AgentRadius)) return "AgentRadius must not be negative";
  if (!Positive(AgentHeight)) return "AgentHeight must be greater than 0";
  if (!NonNegative(AgentMaxClimb)) return "AgentMaxClimb must not be negative";
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(AgentMaxSlope >= 0 && AgentMaxSlope < 90)) return "AgentMaxSlope must be at least 0 and below 90";
  // A tile and its border are stored in bytes: at most 255 cells a side.
  int border = static_cast<int>(std::ceil(AgentRadius / CellSize)) + 3;
  // The border lies on both sides of the tile, so it counts twice. With the defaults, 0.4 / 0.25 =
  // 1.6 rounds up to 2 and the border is 5 cells: 48 + 10 = 58 fits, and the largest TileSize
  // allowed is 245.
  if (TileSize < 8 || TileSize + 2 * border > 255)
    return "TileSize must be at least 8 and at most " + std::to_string(255 - 2 * border) + " cells";
  if (!Positive(EdgeMaxError)) return "EdgeMaxError must be greater than 0";
  if (MaxObstacles < 1 || MaxObstacles > 65535) return "MaxObstacles must be between 1 and 65535";
  if (MaxPathIterationsPerFrame < 1) return "MaxPathIterationsPerFrame must be at least 1";
  if (MaxTileRebuildsPerFrame < 1) return "MaxTileRebuildsPerFrame must be at least 1";
  if (!Positive(SampleDistance)) return "SampleDistance must be greater than 0";
  return {};
}

}  // namespace Engine
