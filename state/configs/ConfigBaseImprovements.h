#pragma once
// The home base's buildings, one entry per building level. An entry's index is its identity
// in the save (BaseImprovementsIndexes); higher indexes are higher levels of a building.
// ImprovementOrder[i] is the display position of improvement i (a permutation of 0..n-1).
#include <vector>

#include "core/types/AbilityType.h"
#include "engine/data/Asset.h"
#include "state/items/ItemBaseImprovement.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigBaseImprovements : public Engine::Asset {
 public:
  std::vector<Engine::AssetRef<Data::Items::ItemBaseImprovement>> Improvements;
  std::vector<int> ImprovementOrder;

  static void Describe(Engine::TypeBuilder<ConfigBaseImprovements>& t);
  // The entry at `index`; null outside the list (a save may name entries a newer build dropped).
  const Data::Items::ItemBaseImprovement* At(int index) const;
  // The stars spent on the owned improvements: the Price of every owned HARD entry.
  int TotalSpentStarsFor(const std::vector<int>& indexes) const;
  // The first owned entry, in the order given, that shortens the cool-down of `type`.
  const Data::Items::ItemBaseImprovement* FindAbilityImprovement(const std::vector<int>& indexes,
                                                                 AbilityType type) const;
};

}  // namespace Corvans::Configs
