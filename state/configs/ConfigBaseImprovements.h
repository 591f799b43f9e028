#pragma once
// The home base's buildings, one entry per building level; an entry's index is its identity in
// the save (BaseImprovementsIndexes), and higher indexes are higher levels of a building.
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
  float AbilityImpact = 0;

  static void Describe(Engine::TypeBuilder<ItemBaseImprovement>& t);
};

}  // namespace Corvans::Data::Items

namespace Corvans::Configs {

class ConfigBaseImprovements : public Engine::Asset {
 public:
  std::vector<Engine::AssetRef<Data::Items::ItemBaseImprovement>> Improvements;
  std::vector<int> ImprovementOrder;

  static void Describe(Engine::TypeBuilder<ConfigBaseImprovements>& t);
};

}  // namespace Corvans::Configs
