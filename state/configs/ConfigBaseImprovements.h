#pragma once
// The home base's buildings, one entry per building level; an entry's index is its identity in
// the save (BaseImprovementsIndexes), and higher indexes are higher levels of a building.
// ImprovementOrder[i] is the display position of improvement i (a permutation of 0..n-1).
// Some levels shorten an active ability's cool-down instead (AbilityImprovement).
#include <string>
#include <vector>

#include "core/types/AbilityType.h"
#include "engine/data/Asset.h"
#include "state/configs/BaseImprovementType.h"
#include "state/configs/PriceType.h"
#include "state/items/ItemBase.h"

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Data::Items {

class ItemBaseImprovement : public ItemBase {
 public:
  std::string LocalizationTemplate;
  Configs::BaseImprovementType ImprovementType = Configs::BaseImprovementType::BARRACK;
  int Level = 0;
  Engine::AssetRef<Engine::Template> TemplateGO;
  Data::PriceType PriceType = Data::PriceType::HARD;
  int Price = 0;
  bool AbilityImprovement = false;
  Configs::AbilityType AbilityType = Configs::AbilityType::ATACK;
  float AbilityImpact = 0;  // seconds taken off the ability's cool-down

  static void Describe(Engine::TypeBuilder<ItemBaseImprovement>& t);
  // The building's analytics code ("barrack" ... "radio", "unknown" for any other value).
  std::string TypeToStringCode() const;
  // Name when there is no pattern or Name has no space; else the localized pattern with {0}
  // the second space-separated word of Name.
  std::string LocalizedName() const;
};

}  // namespace Corvans::Data::Items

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
