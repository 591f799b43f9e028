#pragma once
// Signal catalogue (Part 1.3): special modes.

namespace Corvans {

struct SignalFreeHostage {};
struct SignalCorvanDetected {};
struct SignalStopRoadColoring {};
struct SignalUIHideDialogSkinProgress {};

}  // namespace Corvans
