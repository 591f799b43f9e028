#pragma once
// The buildings of the home base; an improvement raises one of them by a level.
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Data::Items {

enum class BaseImprovementType { BARRACK = 0, AVIA = 1, TOWER = 2, ARMORY = 3, HOSPITAL = 4, RADIO = 5 };
std::span<const Engine::EnumEntry<BaseImprovementType>> EnumEntries(BaseImprovementType*);

}  // namespace Corvans::Data::Items
