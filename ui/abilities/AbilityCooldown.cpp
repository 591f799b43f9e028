#include "ui/abilities/AbilityCooldown.h"

#include <algorithm>

#include "state/controllers/DataHelper.h"
#include "state/items/ItemBase.h"
#include "state/items/ItemBaseImprovement.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Configs::AbilityType;

namespace {
// The skins and their ability lists are not part of this build's configuration (see
// UIController::IsShowSkinProgressDialog), so the commander's skin lists no ability.
bool CurrentSkinHasAbility(AbilityType) {
  return false;
}
}  // namespace

float AbilityCooldown(const Data::Items::ItemAbility& ability) {
  float cooldown = ability.ImpactValue.empty() ? 0.0f : ability.ImpactValue.front();
  const Data::Items::ItemBaseImprovement* improvement = nullptr;
  if (GameData().TryFindAbilityBaseImprovement(ability.AbilityType, improvement))
    cooldown -= improvement->AbilityImpact;
  if (ability.AbilityType == AbilityType::GRENADE && CurrentSkinHasAbility(AbilityType::GRENADE)) cooldown /= 2;
  return std::max(cooldown, 0.0f);
}

}  // namespace Corvans::UI
