/*
 * Declares two sets of level kinds whose numbers differ: NIGHT is 2 in one and 0 in the other, so
 * never cast between them.
 */
#pragma once
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Configs {

enum class LevelType { LEVEL = 0, HELICOPTER = 1, NIGHT = 2 };
std::span<const Engine::EnumEntry<LevelType>> EnumEntries(LevelType*);

enum class BonusLevelType { NIGHT = 0, HELICOPTER = 1 };
std::span<const Engine::EnumEntry<BonusLevelType>> EnumEntries(BonusLevelType*);

}  // namespace Corvans::Configs
