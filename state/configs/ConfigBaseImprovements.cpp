#include "state/configs/ConfigBaseImprovements.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

using Data::Items::ItemBaseImprovement;

void ConfigBaseImprovements::Describe(Engine::TypeBuilder<ConfigBaseImprovements>& t) {
  t.Field("Improvements", &ConfigBaseImprovements::Improvements)
      .Field("ImprovementOrder", &ConfigBaseImprovements::ImprovementOrder);
}

const ItemBaseImprovement* ConfigBaseImprovements::At(int index) const {
  if (index < 0 || index >= static_cast<int>(Improvements.size())) return nullptr;
  return Improvements[static_cast<size_t>(index)].Get();
}

int ConfigBaseImprovements::TotalSpentStarsFor(const std::vector<int>& indexes) const {
  int stars = 0;
  for (int i : indexes)
    if (const ItemBaseImprovement* item = At(i); item != nullptr && item->PriceType == Data::PriceType::HARD)
      stars += item->Price;
  return stars;
}

const ItemBaseImprovement* ConfigBaseImprovements::FindAbilityImprovement(const std::vector<int>& indexes,
                                                                          AbilityType type) const {
  for (int i : indexes)
    if (const ItemBaseImprovement* item = At(i); item != nullptr && item->AbilityImprovement &&
                                                 item->AbilityType == type)
      return item;
  return nullptr;
}

}  // namespace Corvans::Configs
