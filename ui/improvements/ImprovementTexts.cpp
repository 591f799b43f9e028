/*
 * Turns an item into its card description: the localized format is looked up under the item's
 * name, then filled according to the item's runtime class. An item that is neither an ability nor
 * a weapon gets its format back unfilled.
 */
#include "ui/improvements/ImprovementTexts.h"

#include "platform/localization/Localization.h"
#include "state/items/ItemBase.h"
#include "ui/abilities/AbilityCooldown.h"
#include "ui/common/TextFormat.h"

namespace Corvans::UI {

using Data::Items::ItemAbility;
using Data::Items::ItemWeapon;

namespace {
std::string Percent(float share) {
  return GeneralNumber(share * 100.0f);
}

// The gain of `level` and the sum of the gains up to it.
void PassiveGains(const ItemAbility& ability, int level, float& gain, float& total) {
  // Both stay 0 for an empty table or a negative level. With values 0.1, 0.2, 0.3 and level 1,
  // gain is 0.2 and total 0.1 + 0.2 = 0.3. A level past the end sums the whole table but leaves
  // gain at 0.
  gain = total = 0;
  const auto& values = ability.ImpactValue;
  for (int i = 0; i <= level && i < static_cast<int>(values.size()); ++i)
    total += values[static_cast<size_t>(i)];
  if (level >= 0 && level < static_cast<int>(values.size())) gain = values[static_cast<size_t>(level)];
}
}  // namespace

std::string ImprovementInfo(const Data::Items::ItemBase& item, int level) {
  const std::string term = item.Name + ".Info";
  if (!Platform::Localization::HasTerm(term)) return {};
  const std::string format(Platform::Localization::Localize(term));
  if (const auto* ability = dynamic_cast<const ItemAbility*>(&item)) {
    if (ability->IsActive) return FormatText(format, {GeneralNumber(AbilityCooldown(*ability))});
    float gain = 0, total = 0;
    PassiveGains(*ability, level, gain, total);
    return FormatText(format, {Percent(gain), Percent(total)});
  }
  if (const auto* weapon = dynamic_cast<const ItemWeapon*>(&item))
    return FormatText(
        format, {GeneralNumber(weapon->Attack), GeneralNumber(weapon->Speed), GeneralNumber(weapon->Range)});
  return format;
}

}  // namespace Corvans::UI
