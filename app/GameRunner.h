#pragma once
// Runs the game: one frame loop for both clocks. Headless frames run back to back; with the
// real clock each frame sleeps to the target frame rate.
#include "app/CommandLine.h"

namespace Corvans::App {

// Returns the process exit code: 0 on a clean stop, 2 on broken assets or bad settings.
int RunGame(const Options& options);

// The assets folder: --assets, else $CORVANS_ASSETS, else the build's source tree.
std::string FindAssetsFolder(const std::string& requested);

}  // namespace Corvans::App
