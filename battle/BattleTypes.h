#pragma once

namespace Corvans {

// Makes the battle's component and asset types known by name to authored data.
void RegisterBattleTypes();

}  // namespace Corvans
