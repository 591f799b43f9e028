/*
 * Answers questions about two authored lists, abilities and weapons, by scanning them from the
 * front, so results keep the authored order. Unset references are skipped before anything is read
 * through them. GetAbilityImpact and FindAbilities both go through FindAbility, so if a type is
 * listed twice the first entry decides.
 */
#include "state/configs/ConfigBonusItems.h"

#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeBuilder.h"
#include "state/configs/FloatMath.h"
#include "state/data/DataLevelState.h"

namespace Corvans::Configs {

using Data::Items::ItemAbility;
using Data::Items::ItemBase;

void ConfigBonusItems::Describe(Engine::TypeBuilder<ConfigBonusItems>& t) {
  t.Field("Abilities", &ConfigBonusItems::Abilities)
      .Field("Weapons", &ConfigBonusItems::Weapons)
      .Field("WeightReductionFactor", &ConfigBonusItems::WeightReductionFactor);
}

std::vector<const ItemBase*> ConfigBonusItems::GetNewAvailableItemsFor(int level) const {
  std::vector<const ItemBase*> out;
  // Abilities must also be active to be offered; weapons have no such condition.
  for (const auto& a : Abilities)
    if (a && a->AvailableFromLevel == level && a->IsActive) out.push_back(a.Get());
  for (const auto& w : Weapons)
    if (w && w->AvailableFromLevel == level) out.push_back(w.Get());
  return out;
}

std::vector<const ItemBase*> ConfigBonusItems::GetItemsByPriority(int priority) const {
  std::vector<const ItemBase*> out;
  for (const auto& a : Abilities)
    if (a && a->Priority == priority) out.push_back(a.Get());
  for (const auto& w : Weapons)
    if (w && w->Priority == priority) out.push_back(w.Get());
  return out;
}

std::vector<const ItemAbility*> ConfigBonusItems::GetAbilitiesByPriority(int priority) const {
  std::vector<const ItemAbility*> out;
  for (const auto& a : Abilities)
    if (a && a->Priority == priority) out.push_back(a.Get());
  return out;
}

const ItemAbility* ConfigBonusItems::FindAbility(AbilityType type) const {
  for (const auto& a : Abilities)
    if (a && a->AbilityType == type) return a.Get();
  return nullptr;
}

std::vector<const ItemAbility*> ConfigBonusItems::FindAbilities(const std::vector<AbilityType>& types) const {
  std::vector<const ItemAbility*> out;
  out.reserve(types.size());
  // An unknown type leaves a null in its place, so the result lines up one to one with `types` and
  // callers must test each pointer.
  for (AbilityType t : types) out.push_back(FindAbility(t));
  return out;
}

float ConfigBonusItems::GetAbilityImpact(const Data::Items::AbilityLevel& abilityLevel) const {
  const ItemAbility* ability = FindAbility(abilityLevel.Type);
  if (ability == nullptr) {
    static Plovex::Common::PlovexLogger logger("ConfigBonusItems", true);
    logger.LogError(std::string("Not found ability with type ") + AbilityTypeName(abilityLevel.Type));
    return 1.0f;
  }
  float impact = 1.0f;
  // Level is a zero-based index and its own value is included: with impacts 0.1, 0.2, 0.3 and
  // Level 1 the result is 1 + 0.1 + 0.2 = 1.3. A negative level adds nothing, and a level beyond
  // the list stops at the last value.
  for (int i = 0; i <= abilityLevel.Level && i < static_cast<int>(ability->ImpactValue.size()); ++i)
    impact += ability->ImpactValue[static_cast<size_t>(i)];
  return impact;
}

int ConfigBonusItems::GetWeaponIndex(const std::string& weaponName) const {
  // Unset entries still count as positions, so the result indexes Weapons directly.
  for (size_t i = 0; i < Weapons.size(); ++i)
    if (Weapons[i] && Weapons[i]->Name == weaponName) return static_cast<int>(i);
  return -1;
}

float ConfigBonusItems::GetWeightReduction(float startWeight, int level) const {
  // The factor compounds per level: 0.8 at level 2 turns a weight of 100 into 64, and level 0
  // leaves it unchanged.
  return PowF(WeightReductionFactor, static_cast<float>(level)) * startWeight;
}

}  // namespace Corvans::Configs
