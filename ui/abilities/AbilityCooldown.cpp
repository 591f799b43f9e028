/*
 * Works the cool-down out afresh from the item, the base improvements and the current skin, and
 * caches nothing. UIItemAbility::SetItem asks once and keeps the answer, so a later change of
 * improvement or skin reaches a button when its view is next set up.
 */
#include "ui/abilities/AbilityCooldown.h"

#include <algorithm>

#include "core/registry/ToolBox.h"
#include "state/configs/ConfigBaseImprovements.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/items/ItemBase.h"
#include "state/items/ItemSkin.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Configs::AbilityType;

namespace {
// The commander's skin as the squad chooses it: the debug skin when the skins say so, else the
// player's current one.
bool CurrentSkinHasAbility(AbilityType type) {
  const Configs::ConfigSkins* skins = Plovex::Common::ToolBox::Get<Configs::ConfigMain>()->ConfigSkins.Get();
  // A missing skins config, like an unknown skin below, counts as not having the ability.
  if (skins == nullptr) return false;
  const Data::Items::ItemSkin* skin =
      skins->IsDebug ? skins->DebugSkin.Get()
                     : skins->GetSkinById(GameData().GameState().SkinsState.CurrentSkinId);
  return skin != nullptr &&
         std::find(skin->Abilities.begin(), skin->Abilities.end(), type) != skin->Abilities.end();
}
}  // namespace

float AbilityCooldown(const Data::Items::ItemAbility& ability) {
  float cooldown = ability.ImpactValue.empty() ? 0.0f : ability.ImpactValue.front();
  const Data::Items::ItemBaseImprovement* improvement = nullptr;
  if (GameData().TryFindAbilityBaseImprovement(ability.AbilityType, improvement))
    cooldown -= improvement->AbilityImpact;
  // Halving follows the subtraction: 30 less 5 gives 12.5, where the other order would give 10.
  if (ability.AbilityType == AbilityType::GRENADE && CurrentSkinHasAbility(AbilityType::GRENADE))
    cooldown /= 2;
  return std::max(cooldown, 0.0f);
}

}  // namespace Corvans::UI
