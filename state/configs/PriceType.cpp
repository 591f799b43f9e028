/*
 * Maps price types to text in two separate ways: the enum entry names and the lower-case codes of
 * ToStringCode. A new type has to be added to both.
 */
#include "state/configs/PriceType.h"

namespace Corvans::Data {

namespace {
const Engine::EnumEntry<PriceType> kPriceTypes[] = {{"SOFT", PriceType::SOFT},
                                                    {"HARD", PriceType::HARD},
                                                    {"REWORDED_VIDEO", PriceType::REWORDED_VIDEO},
                                                    {"FREE", PriceType::FREE},
                                                    {"ACTION", PriceType::ACTION}};
}  // namespace

std::span<const Engine::EnumEntry<PriceType>> EnumEntries(PriceType*) { return kPriceTypes; }

std::string PriceTools::ToStringCode(PriceType type) {
  // The numbers must match the enum's values, which skip 3; so 3 gives "unknown", as does any
  // other value without a case.
  switch (static_cast<int>(type)) {
    case 0: return "coins";
    case 1: return "gems";
    case 2: return "rewarded_video";
    case 4: return "free";
    case 5: return "action";
    default: return "unknown";
  }
}

}  // namespace Corvans::Data
