/*
 * Builds the offer by appending to one list in a fixed order: active ability, passive abilities,
 * weapons. Each step depends on the ones before it, as the active result sets the number of
 * passive draws and the weapon step fills the places still empty. Shuffles and draws share one
 * random source, so adding, removing or reordering any of them changes the offers a given seed
 * produces.
 */
#include "ui/improvements/WeightChancesAbilitiesAlgorithm.h"

#include <algorithm>

#include "core/tools/Tools.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::UI {

using Data::Items::ItemAbility;
using Data::Items::ItemBase;
using Data::Items::ItemWeapon;
using Plovex::Common::Tools;

std::vector<ViewImprovement> WeightChancesAbilitiesAlgorithm::GenerateItems() {
  std::vector<ViewImprovement> offer;
  const int completed = dataHelper.CompletedLevels();
  const int opened = static_cast<int>(dataHelper.Levels().size());
  // The three steps dereference BonusItems without checking it again, so this test has to come
  // first.
  if (!configMain.BonusItems) {
    logger.LogError("ConfigMain has no BonusItems: nothing to offer");
    return offer;
  }
  bool active = AddActive(offer, completed);
  // The chance is only drawn without an active ability, so the random stream stays the same
  // for the same state.
  int draws = active ? 2 : (Tools::Chance(kTwoPassivesChance) ? 2 : 3);
  AddPassives(offer, draws);
  AddWeapons(offer, completed, opened);
  // An active ability and two passives already make three; with two levels opened AddWeapons still
  // adds one, making four. Cutting before the shuffle drops that weapon, which is last, and not a
  // random entry.
  if (offer.size() > kMaxOffer) offer.resize(kMaxOffer);
  Tools::Shuffle(offer);
  // Set after the shuffle, so that Index is the final position; the dialog later removes a taken
  // improvement by it.
  for (size_t i = 0; i < offer.size(); ++i)
    offer[i].Index = static_cast<int>(i);
  return offer;
}

bool WeightChancesAbilitiesAlgorithm::AddActive(std::vector<ViewImprovement>& offer, int completed) {
  std::vector<const ItemBase*> items = configMain.BonusItems->GetItemsByPriority(1);
  std::erase_if(items, [completed](const ItemBase* item) { return !item->IsAvailable(completed); });
  // After the shuffle, taking the first ability not owned yet amounts to a random pick among those
  // that qualify.
  Tools::Shuffle(items);
  for (const ItemBase* item : items) {
    // A weapon authored with priority 1 has no place among the active abilities.
    const auto* ability = dynamic_cast<const ItemAbility*>(item);
    if (ability == nullptr || dataHelper.LevelState().HasAbility(ability->AbilityType)) continue;
    offer.push_back(ViewImprovement{0, ability, 0, false});
    return true;
  }
  return false;
}

void WeightChancesAbilitiesAlgorithm::AddPassives(std::vector<ViewImprovement>& offer, int draws) {
  const Configs::ConfigBonusItems& items = *configMain.BonusItems;
  std::vector<const ItemAbility*> candidates = items.GetAbilitiesByPriority(2);
  Tools::Shuffle(candidates);
  std::vector<ViewImprovement> weighted;
  std::vector<float> weights;
  std::vector<const ItemAbility*> lastLevel;
  // Both lists are rebuilt for each draw because the candidates shrink; weights[i] belongs to
  // weighted[i], so they must be filled in step. Running out of candidates ends the loop without a
  // warning.
  for (; draws > 0 && !candidates.empty(); --draws) {
    weighted.clear();
    weights.clear();
    lastLevel.clear();
    for (const ItemAbility* c : candidates) {
      const Data::Items::AbilityLevel* held = dataHelper.LevelState().FindAbility(c->AbilityType);
      if (held == nullptr) {
        weighted.push_back(ViewImprovement{0, c, 0, false});
        weights.push_back(c->ChanceWeight);
        continue;
      }
      // With three ImpactValue entries, an ability held at level 1 is offered at 2, while one held
      // at 2 would need level 3, which has no entry, and goes to lastLevel.
      int next = held->Level + 1;
      if (next < static_cast<int>(c->ImpactValue.size())) {
        weighted.push_back(ViewImprovement{0, c, next, false});
        weights.push_back(items.GetWeightReduction(c->ChanceWeight, next));
      } else {
        lastLevel.push_back(c);
      }
    }
    if (weighted.empty()) {
      logger.LogWarning("every passive ability left is at its last level: the offer has " +
                        std::to_string(offer.size()) + " improvements so far");
      return;
    }
    const ViewImprovement& drawn = Tools::RandomItemByWeights(weighted, weights);
    offer.push_back(drawn);
    // The cast holds because weighted is filled from ItemAbility candidates only.
    const auto drawnType = static_cast<const ItemAbility*>(drawn.Item)->AbilityType;
    // Removal goes by type, so two assets of one type cannot both be offered. Abilities at their
    // last level go too, since held levels do not change during the draws.
    std::erase_if(candidates, [&](const ItemAbility* c) {
      return c->AbilityType == drawnType ||
             std::find(lastLevel.begin(), lastLevel.end(), c) != lastLevel.end();
    });
  }
}

void WeightChancesAbilitiesAlgorithm::AddWeapons(std::vector<ViewImprovement>& offer, int completed,
                                                 int opened) {
  std::vector<const ItemWeapon*> weapons;
  for (const auto& w : configMain.BonusItems->Weapons)
    if (w && w->IsAvailable(completed)) weapons.push_back(w.Get());
  Tools::Shuffle(weapons);
  const int n = static_cast<int>(offer.size());
  // Two places taken give 3 - 2 = 1 weapon, and three give 0. A single weapon for an empty offer
  // gives 2, not 3, so the dialog puts the second copy behind its offer button.
  int count = opened == 2 ? 1 : (weapons.size() == 1 && n == 0 ? 2 : 3 - n);
  if (count <= 0) return;
  if (weapons.empty()) {
    logger.LogWarning("no weapon is available to fill the offer of " + std::to_string(n) + " improvements");
    return;
  }
  // The index wraps around when there are fewer weapons than places: two weapons for three places
  // give 0, 1, 0.
  for (int i = 0; i < count; ++i)
    offer.push_back(ViewImprovement{0, weapons[static_cast<size_t>(i) % weapons.size()], 0, false});
}

}  // namespace Corvans::UI
