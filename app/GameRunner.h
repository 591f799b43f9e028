#pragma once
// Runs the game: in a window on the real clock, or headless on the simulated one when asked
// or when there is no display (said in one log line). One frame loop drives both (FrameLoop.h).
#include "app/CommandLine.h"

namespace Corvans::App {

// Returns the process exit code: 0 on a clean stop, 1 when a requested screenshot or recording
// could not be written, the GPU renderer cannot start or a replay parted from its recording,
// 2 on broken assets, bad settings or a recording that cannot be replayed.
//
// `driver`, when given, is called around every frame after the runner's own host (a test or a
// player program feeding input in this process); what it feeds is recorded like the device's.
class FrameHost;
int RunGame(const Options& options, FrameHost* driver = nullptr);

// The assets folder: --assets, else $CORVANS_ASSETS, else the build's source tree.
std::string FindAssetsFolder(const std::string& requested);

}  // namespace Corvans::App
