#pragma once
// `corvans --autoplay`: the game run with the autopilot as its player.
#include "app/CommandLine.h"

namespace Corvans::App {

// RunGame's exit code; 1 as well when the report cannot be written.
int RunAutoplay(const Options& options);

}  // namespace Corvans::App
