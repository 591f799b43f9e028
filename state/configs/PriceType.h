#pragma once
#include <span>
#include <string>

#include "engine/data/EnumEntry.h"

namespace Corvans::Data {

enum class PriceType { SOFT = 0, HARD = 1, REWORDED_VIDEO = 2, FREE = 4, ACTION = 5 };
std::span<const Engine::EnumEntry<PriceType>> EnumEntries(PriceType*);

class PriceTools {
 public:
  // The code analytics events carry for a price type ("coins", "gems", ...; "unknown" above 5).
  static std::string ToStringCode(PriceType type);
};

}  // namespace Corvans::Data
