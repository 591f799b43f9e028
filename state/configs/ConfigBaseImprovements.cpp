#include "state/configs/ConfigBaseImprovements.h"

#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

std::span<const Engine::EnumEntry<BaseImprovementType>> EnumEntries(BaseImprovementType*) {
  using B = BaseImprovementType;
  static const Engine::EnumEntry<B> entries[] = {{"BARRACK", B::BARRACK}, {"AVIA", B::AVIA},         {"TOWER", B::TOWER},
                                                 {"ARMORY", B::ARMORY},   {"HOSPITAL", B::HOSPITAL}, {"RADIO", B::RADIO}};
  return entries;
}

void ConfigBaseImprovements::Describe(Engine::TypeBuilder<ConfigBaseImprovements>& t) {
  t.Field("Improvements", &ConfigBaseImprovements::Improvements).Field("ImprovementOrder", &ConfigBaseImprovements::ImprovementOrder);
}

}  // namespace Corvans::Configs

namespace Corvans::Data::Items {

void ItemBaseImprovement::Describe(Engine::TypeBuilder<ItemBaseImprovement>& t) {
  using I = ItemBaseImprovement;
  t.Base<ItemBase>()
      .Field("LocalizationTemplate", &I::LocalizationTemplate)
      .Field("ImprovementType", &I::ImprovementType)
      .Field("Level", &I::Level)
      .Field("TemplateGO", &I::TemplateGO)
      .Field("PriceType", &I::PriceType)
      .Field("Price", &I::Price)
      .Field("AbilityImprovement", &I::AbilityImprovement)
      .Field("AbilityType", &I::AbilityType)
      .Field("AbilityImpact", &I::AbilityImpact);
}

}  // namespace Corvans::Data::Items
