#pragma once
// Signals: special modes.

namespace Corvans {

struct SignalFreeHostage {};
struct SignalCorvanDetected {};
struct SignalStopRoadColoring {};
struct SignalUIHideDialogSkinProgress {};

}  // namespace Corvans
