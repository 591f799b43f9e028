/*
 * Pairs each firing pose with its name in a static table, so the span that EnumEntries returns
 * stays valid after the call.
 */
#include "battle/soldiers/FireType.h"

namespace Corvans::Entities {

std::span<const Engine::EnumEntry<FireType>> EnumEntries(FireType*) {
  static const Engine::EnumEntry<FireType> entries[] = {{"NONE", FireType::NONE},
                                                        {"SITTING", FireType::SITTING},
                                                        {"PRONE", FireType::PRONE},
                                                        {"STANDING", FireType::STANDING}};
  return entries;
}

}  // namespace Corvans::Entities
