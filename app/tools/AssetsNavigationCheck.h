#pragma once
// The part of the assets check that runs layouts as the game does: each level layout is opened
// through its mission scene with a save that selects it, so the navigation mesh is baked from
// that layout alone, with its barriers carved. For base k, with the barriers before it open:
// the base is reachable from the respawn point before it (the level's, or base k-1's), its own
// barrier closes the way to its respawn point, and the places of its defenders, the points of
// its wave and boss paths lie on the mesh within its reach. Error lines the game logs while
// setting a layout up are problems too.
#include <filesystem>
#include <string>
#include <vector>

#include "app/tools/AssetsReport.h"

namespace Corvans::App {

struct LayoutToRun {
  std::string scene;      // build name
  std::string sceneFile;  // for the report
  int layout = 0;         // index into the scene's Levels
  int level = 0;          // an index of the default order that plays it
};

void CheckNavigation(const std::filesystem::path& assetsRoot, const std::vector<LayoutToRun>& layouts,
                     AssetsReport& report);

}  // namespace Corvans::App
