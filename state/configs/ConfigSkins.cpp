/*
 * Registers the skin settings and finds a skin by id across the progress and paid lists.
 */
#include "state/configs/ConfigSkins.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

void ConfigSkins::Describe(Engine::TypeBuilder<ConfigSkins>& t) {
  t.Field("StartSkinOpenningBaseNumber", &ConfigSkins::StartSkinOpenningBaseNumber)
      .Field("SkipProgressValue", &ConfigSkins::SkipProgressValue)
      .Field("SkinsOrder", &ConfigSkins::SkinsOrder)
      .Field("PaidSkins", &ConfigSkins::PaidSkins)
      .Field("IsDebug", &ConfigSkins::IsDebug)
      .Field("DebugSkin", &ConfigSkins::DebugSkin);
}

const Data::Items::ItemSkin* ConfigSkins::GetSkinById(int id) const {
  // The loop goes over pointers to the two lists, which avoids copying the vectors. DebugSkin is
  // not searched, so its id is found only if a list also holds it.
  for (const auto* list : {&SkinsOrder, &PaidSkins})
    for (const auto& skin : *list)
      if (skin && skin->Id == id) return skin.Get();
  return nullptr;
}

}  // namespace Corvans::Configs
