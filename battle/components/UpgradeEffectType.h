#pragma once
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Components {

// How big the rank-up burst is.
enum class UpgradeEffectType { LIGHT = 0, MEDIUM = 1, HARD = 2 };
std::span<const Engine::EnumEntry<UpgradeEffectType>> EnumEntries(UpgradeEffectType*);

class UpgradeEffectTypeMethods {
 public:
  // LIGHT below 0, the rank itself for 0 and 1, HARD from 2 (soldiers pass their new rank − 1).
  static UpgradeEffectType GetEffectType(int rank);
};

}  // namespace Corvans::Components
