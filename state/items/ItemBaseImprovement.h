#pragma once
// One level of one building of the home base: its price (stars of hard currency, a free
// offer or the social-page visit), its look, and, for some levels, the seconds it takes off an
// active ability's cool-down. The list of them is ConfigBaseImprovements.
#include <string>

#include "core/types/AbilityType.h"
#include "engine/data/Asset.h"
#include "state/configs/PriceType.h"
#include "state/items/BaseImprovementType.h"
#include "state/items/ItemBase.h"

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Data::Items {

class ItemBaseImprovement : public ItemBase {
 public:
  // Localization key of a name pattern with one place ({0}); empty for a fixed name.
  std::string LocalizationTemplate;
  BaseImprovementType ImprovementType = BaseImprovementType::BARRACK;
  int Level = 0;
  Engine::AssetRef<Engine::Template> TemplateGO;
  Data::PriceType PriceType = Data::PriceType::HARD;
  int Price = 0;  // stars, for HARD
  bool AbilityImprovement = false;
  Configs::AbilityType AbilityType = Configs::AbilityType::ATACK;
  float AbilityImpact = 0;  // seconds taken off that ability's cool-down

  static void Describe(Engine::TypeBuilder<ItemBaseImprovement>& t);
  // The building's analytics code ("barrack" ... "radio", "unknown" for any other value).
  std::string TypeToStringCode() const;
  // Name when there is no pattern or Name has no space; else the localized pattern with {0}
  // the second space-separated word of Name.
  std::string LocalizedName() const;
};

}  // namespace Corvans::Data::Items
