/*
 * Describes a building improvement to the type builder and turns two of its values into text: the
 * building type into a short code and the name into a localized one. A table supplies the text
 * names of the building types.
 */
#include "state/items/ItemBaseImprovement.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "platform/localization/Localization.h"

namespace Corvans::Data::Items {

namespace {
const Engine::EnumEntry<BaseImprovementType> kTypes[] = {
    {"BARRACK", BaseImprovementType::BARRACK}, {"AVIA", BaseImprovementType::AVIA},
    {"TOWER", BaseImprovementType::TOWER},     {"ARMORY", BaseImprovementType::ARMORY},
    {"HOSPITAL", BaseImprovementType::HOSPITAL}, {"RADIO", BaseImprovementType::RADIO},
};
}  // namespace

// The pointer parameter is not read; its type alone picks the overload for this enum.
std::span<const Engine::EnumEntry<BaseImprovementType>> EnumEntries(BaseImprovementType*) { return kTypes; }

void ItemBaseImprovement::Describe(Engine::TypeBuilder<ItemBaseImprovement>& t) {
  t.Base<ItemBase>()
      .Field("LocalizationTemplate", &ItemBaseImprovement::LocalizationTemplate)
      .Field("ImprovementType", &ItemBaseImprovement::ImprovementType)
      .Field("Level", &ItemBaseImprovement::Level)
      .Field("TemplateGO", &ItemBaseImprovement::TemplateGO)
      .Field("PriceType", &ItemBaseImprovement::PriceType)
      .Field("Price", &ItemBaseImprovement::Price)
      .Field("AbilityImprovement", &ItemBaseImprovement::AbilityImprovement)
      .Field("AbilityType", &ItemBaseImprovement::AbilityType)
      .Field("AbilityImpact", &ItemBaseImprovement::AbilityImpact);
}

std::string ItemBaseImprovement::TypeToStringCode() const {
  // The codes go by the enum's underlying numbers, so renumbering BaseImprovementType would shift
  // them with no compile error.
  switch (static_cast<int>(ImprovementType)) {
    case 0: return "barrack";
    case 1: return "avia";
    case 2: return "tower";
    case 3: return "armory";
    case 4: return "hospital";
    case 5: return "radio";
    default: return "unknown";
  }
}

std::string ItemBaseImprovement::LocalizedName() const {
  size_t space = Name.find(' ');
  if (LocalizationTemplate.empty() || space == std::string::npos) return Name;
  size_t end = Name.find(' ', space + 1);
  // For the Name "Tower 12 East", space is 5 and end is 8, so the word is the 2 characters from
  // position 6, "12". Without a second space it runs to the end of Name.
  std::string word = Name.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
  std::string pattern(Platform::Localization::Localize(LocalizationTemplate));
  // The search goes on after the inserted word, so a {0} inside the word itself is not replaced
  // again and the loop ends.
  for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + word.size()))
    pattern.replace(at, 3, word);
  return pattern;
}

}  // namespace Corvans::Data::Items
