#pragma once
// What an improvement does, in the player's language, for its card. The text of an item is
// the localization term "<Name>.Info", a format whose places are filled from the item:
// - a passive ability: {0} the gain of the offered level and {1} the total once it is taken,
//   both in percent ("+{0}% squad attack");
// - an active ability: {0} its cool-down in seconds;
// - a weapon: {0} its damage factor, {1} its fire-rate factor, {2} its range.
// Empty when the table has no such term.
#include <string>

namespace Corvans::Data::Items {
class ItemBase;
}

namespace Corvans::UI {

std::string ImprovementInfo(const Data::Items::ItemBase& item, int level);

}  // namespace Corvans::UI
