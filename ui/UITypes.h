#pragma once

namespace Corvans {

// Makes the game's interface types (the menu and its level map, the level's screens, counters,
// result dialogs, upgrades, improvements and the ability bar) known by name to authored data.
void RegisterUITypes();

}  // namespace Corvans
