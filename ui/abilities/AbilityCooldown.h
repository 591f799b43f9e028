#pragma once
// The cool-down of an active ability's button, in seconds of game time: the ability's first
// impact value, less the seconds a built base improvement takes off it, halved for the
// grenade when the commander's skin lists the grenade. Never below 0.

namespace Corvans::Data::Items {
class ItemAbility;
}

namespace Corvans::UI {

float AbilityCooldown(const Data::Items::ItemAbility& ability);

}  // namespace Corvans::UI
