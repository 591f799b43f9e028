#pragma once

namespace Corvans {

// Makes the game-state and configuration types known by name to authored data.
void RegisterStateTypes();

}  // namespace Corvans
