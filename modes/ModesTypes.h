#pragma once

namespace Corvans {

// Makes the game modes' types (and those below them) known to authored data.
void RegisterModesTypes();

}  // namespace Corvans
