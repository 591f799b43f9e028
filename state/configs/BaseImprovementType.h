#pragma once
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Configs {

// The buildings of the home base.
enum class BaseImprovementType { BARRACK = 0, AVIA = 1, TOWER = 2, ARMORY = 3, HOSPITAL = 4, RADIO = 5 };
std::span<const Engine::EnumEntry<BaseImprovementType>> EnumEntries(BaseImprovementType*);

}  // namespace Corvans::Configs
