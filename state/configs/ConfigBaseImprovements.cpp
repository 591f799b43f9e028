/*
 * Looks up home base improvements by index and derives star totals, ability effects, analytics
 * codes and display names from them. The queries take the list of owned indexes from the caller
 * and resolve them through At, so unknown indexes are skipped instead of failing.
 */
#include "state/configs/ConfigBaseImprovements.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "platform/localization/Localization.h"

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

using Data::Items::ItemBaseImprovement;

const ItemBaseImprovement* ConfigBaseImprovements::At(int index) const {
  if (index < 0 || index >= static_cast<int>(Improvements.size())) return nullptr;
  // The reference itself may also yield null, so callers have to test the result even for an index
  // inside the list.
  return Improvements[static_cast<size_t>(index)].Get();
}

int ConfigBaseImprovements::TotalSpentStarsFor(const std::vector<int>& indexes) const {
  // Entries priced in another currency add nothing. An index listed twice is counted twice, so the
  // caller's list should hold no duplicates.
  int stars = 0;
  for (int i : indexes)
    if (const ItemBaseImprovement* item = At(i); item != nullptr && item->PriceType == Data::PriceType::HARD)
      stars += item->Price;
  return stars;
}

const ItemBaseImprovement* ConfigBaseImprovements::FindAbilityImprovement(const std::vector<int>& indexes,
                                                                          AbilityType type) const {
  // The search stops at the first match, so when several owned levels shorten the same ability,
  // the order of indexes decides which one applies.
  for (int i : indexes)
    if (const ItemBaseImprovement* item = At(i);
        item != nullptr && item->AbilityImprovement && item->AbilityType == type)
      return item;
  return nullptr;
}

}  // namespace Corvans::Configs

namespace Corvans::Data::Items {

void ItemBaseImprovement::Describe(Engine::TypeBuilder<ItemBaseImprovement>& t) {
  using I = ItemBaseImprovement;
  // Brings in the fields of ItemBase, so they are described along with the ones added here.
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

std::string ItemBaseImprovement::TypeToStringCode() const {
  // Works on the number, so a value outside the enum reaches the default branch. These codes are
  // lowercase and separate from the names in EnumEntries.
  switch (static_cast<int>(ImprovementType)) {
    case 0:
      return "barrack";
    case 1:
      return "avia";
    case 2:
      return "tower";
    case 3:
      return "armory";
    case 4:
      return "hospital";
    case 5:
      return "radio";
    default:
      return "unknown";
  }
}

std::string ItemBaseImprovement::LocalizedName() const {
  size_t space = Name.find(' ');
  if (LocalizationTemplate.empty() || space == std::string::npos) return Name;
  size_t end = Name.find(' ', space + 1);
  // Takes the text between the first and second space, or up to the end when there is no second
  // one. For "Radio 3 Max" the spaces are at 5 and 7, so one character is taken from position 6,
  // giving "3".
  std::string word = Name.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
  std::string pattern(Platform::Localization::Localize(LocalizationTemplate));
  // Replaces every {0}, and resumes after the inserted word so that a word containing {0} itself
  // cannot make the loop run forever.
  for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + word.size()))
    pattern.replace(at, 3, word);
  return pattern;
}

}  // namespace Corvans::Data::Items
