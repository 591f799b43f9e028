/*
 * Builds a small item configuration in memory and checks how ability impacts add up and which
 * items each query returns. Three abilities and one weapon differ in activity, first level and
 * priority, so each query has something to leave out.
 */
#include <gtest/gtest.h>

#include "engine/data/TypeOf.h"
#include "state/configs/ConfigBonusItems.h"
#include "state/data/DataLevelState.h"
#include "tests/support/TestSupport.h"

using namespace Corvans::Configs;
using namespace Corvans::Data::Items;

namespace {
std::shared_ptr<ItemAbility> Ability(AbilityType type, bool active, int from, int priority, std::vector<float> impact) {
  auto a = Engine::CreateAsset<ItemAbility>();
  a->AbilityType = type;
  a->IsActive = active;
  a->AvailableFromLevel = from;
  a->Priority = priority;
  a->ImpactValue = std::move(impact);
  return a;
}
}  // namespace

TEST(ConfigBonusItems, ImpactsAndQueries) {
  ConfigBonusItems items;
  items.Abilities = {Ability(AbilityType::ATACK, false, 0, 2, {0.1f, 0.2f, 0.3f}), Ability(AbilityType::GRENADE, true, 2, 1, {}),
                     Ability(AbilityType::HEALTH, false, 2, 2, {0.5f})};
  auto rifle = Engine::CreateAsset<ItemWeapon>();
  rifle->Name = "Rifle";
  rifle->AvailableFromLevel = 2;
  rifle->Priority = 1;
  items.Weapons = {rifle};

  AbilityLevel attack(AbilityType::ATACK);
  // A new AbilityLevel counts the first entry only: 1 + 0.1.
  EXPECT_FLOAT_EQ(items.GetAbilityImpact(attack), 1.1f);
  attack.Level = 7;
  EXPECT_FLOAT_EQ(items.GetAbilityImpact(attack), 1.0f + 0.1f + 0.2f + 0.3f) << "a level beyond the list sums all of it";
  TestSupport::LogCapture logs;
  EXPECT_FLOAT_EQ(items.GetAbilityImpact(AbilityLevel(AbilityType::AIR_STRIKE)), 1.0f);
  EXPECT_TRUE(logs.Contains("Not found ability with type AIR_STRIKE"));

  auto fresh = items.GetNewAvailableItemsFor(2);
  // At level 2 GRENADE and the rifle qualify; HEALTH starts there too but is not active.
  ASSERT_EQ(fresh.size(), 2u) << "only active abilities, then weapons";
  EXPECT_EQ(fresh[0], items.Abilities[1].Get());
  EXPECT_EQ(fresh[1], rifle.get());
  EXPECT_EQ(items.GetItemsByPriority(1).size(), 2u);
  EXPECT_EQ(items.GetAbilitiesByPriority(2).size(), 2u);
  EXPECT_EQ(items.GetWeaponIndex("Rifle"), 0);
  EXPECT_EQ(items.GetWeaponIndex("Bazooka"), -1);
  // The result follows the order asked for, with null in the place of an ability that is not
  // configured.
  auto found = items.FindAbilities({AbilityType::HEALTH, AbilityType::AIR_STRIKE});
  EXPECT_EQ(found[0], items.Abilities[2].Get());
  EXPECT_EQ(found[1], nullptr);
  // Each of the two steps keeps 0.8 of the weight: 10 becomes 8, then 6.4.
  EXPECT_FLOAT_EQ(items.GetWeightReduction(10, 2), 10 * 0.8f * 0.8f);
  EXPECT_TRUE(rifle->IsAvailable(2));
  EXPECT_FALSE(rifle->IsAvailable(1));
}
