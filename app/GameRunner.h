#pragma once
// Runs the game: in a window on the real clock, or headless on the simulated one when asked
// or when there is no display (said in one log line). One frame loop drives both (FrameLoop.h).
#include "app/CommandLine.h"

namespace Corvans::App {

// Returns the process exit code: 0 on a clean stop, 1 when a requested screenshot could not be
// written or the GPU renderer cannot start, 2 on broken assets or bad settings.
int RunGame(const Options& options);

// The assets folder: --assets, else $CORVANS_ASSETS, else the build's source tree.
std::string FindAssetsFolder(const std::string& requested);

}  // namespace Corvans::App
