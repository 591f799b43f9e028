/*
 * Pairs the ability values with their text names in one constant table, which is offered as a span
 * and searched to name a single value.
 */
#include "core/types/AbilityType.h"

namespace Corvans::Configs {

namespace {
// The strings repeat the enumerators' exact spelling, "ATACK" included, so text that refers to an
// ability by name has to use the same spelling.
const Engine::EnumEntry<AbilityType> kEntries[] = {
    {"ATACK", AbilityType::ATACK},
    {"HEALTH", AbilityType::HEALTH},
    {"WEAPON_SPEED", AbilityType::WEAPON_SPEED},
    {"GRENADE", AbilityType::GRENADE},
    {"AIR_STRIKE", AbilityType::AIR_STRIKE},
    {"AID_KIT", AbilityType::AID_KIT},
    {"MOVEMENT_SPEED", AbilityType::MOVEMENT_SPEED},
    {"FAST_LEARNING", AbilityType::FAST_LEARNING},
    {"HIGHEST_RANK", AbilityType::HIGHEST_RANK},
    {"STRONG_SHELTERS", AbilityType::STRONG_SHELTERS},
    {"HELICOPTER_SUPPORT", AbilityType::HELICOPTER_SUPPORT},
    {"TENACIOUS_RECRUITS", AbilityType::TENACIOUS_RECRUITS},
    {"GENERALS_RESTORE_HEALTH", AbilityType::GENERALS_RESTORE_HEALTH},
    {"KILLS_RESTORES_HEALTH", AbilityType::KILLS_RESTORES_HEALTH},
    {"TEMPORARY_SHIELD", AbilityType::TEMPORARY_SHIELD},
    {"FREEZING_BULLETS", AbilityType::FREEZING_BULLETS},
    {"CRIT_HIT_CHANCE", AbilityType::CRIT_HIT_CHANCE},
    {"HEADSHOT_CHANCE", AbilityType::HEADSHOT_CHANCE},
    {"DIAMONDS_FOR_KILL_CHANCE", AbilityType::DIAMONDS_FOR_KILL_CHANCE},
    {"INCREASE_MONEY_FOR_KILL", AbilityType::INCREASE_MONEY_FOR_KILL},
    {"INCREASED_ATTACK_AT_LOW_HEALTH", AbilityType::INCREASED_ATTACK_AT_LOW_HEALTH},
};
}  // namespace

std::span<const Engine::EnumEntry<AbilityType>> EnumEntries(AbilityType*) { return kEntries; }

// Scans the table for the value: 3 stops at the fourth row and gives "GRENADE", while a number
// with no row, such as 21, gives "UNKNOWN". The result is never null here and must not be freed.
const char* AbilityTypeName(AbilityType type) {
  for (const auto& e : kEntries)
    if (e.value == type) return e.name;
  return "UNKNOWN";
}

}  // namespace Corvans::Configs
