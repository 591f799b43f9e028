#pragma once
// The abilities and weapons improvements choose from, and the queries over them.
#include <string>
#include <vector>

#include "core/types/AbilityType.h"
#include "engine/data/Asset.h"
#include "state/items/ItemBase.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Data::Items {
struct AbilityLevel;
}

namespace Corvans::Configs {

class ConfigBonusItems : public Engine::Asset {
 public:
  std::vector<Engine::AssetRef<Data::Items::ItemAbility>> Abilities;
  std::vector<Engine::AssetRef<Data::Items::ItemWeapon>> Weapons;
  float WeightReductionFactor = 0.8f;

  static void Describe(Engine::TypeBuilder<ConfigBonusItems>& t);

  // Active abilities first, then weapons, that become available at exactly `level`.
  std::vector<const Data::Items::ItemBase*> GetNewAvailableItemsFor(int level) const;
  std::vector<const Data::Items::ItemBase*> GetItemsByPriority(int priority) const;
  std::vector<const Data::Items::ItemAbility*> GetAbilitiesByPriority(int priority) const;
  // 1 + the impact values up to the ability's level; 1 (and an error) for an unknown type.
  float GetAbilityImpact(const Data::Items::AbilityLevel& abilityLevel) const;
  const Data::Items::ItemAbility* FindAbility(AbilityType type) const;
  std::vector<const Data::Items::ItemAbility*> FindAbilities(const std::vector<AbilityType>& types) const;
  int GetWeaponIndex(const std::string& weaponName) const;
  float GetWeightReduction(float startWeight, int level) const;
};

}  // namespace Corvans::Configs
