/*
 * Fixes the integer behind each ability and supplies a compile-time table from names to values,
 * fetched through a function overloaded on the enum type.
 */
#pragma once
// The abilities and passive improvements a squad can own on a level (Part 2.4), stored in
// saves as their integer values.
#include <array>
#include <cstdint>
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Configs {

// The numbers are written out because saves hold them: renumbering or reusing one would make an
// existing save mean another ability. A new ability takes an unused number, from 21 on, and needs
// a row in the name table.
enum class AbilityType : int32_t {
  ATACK = 0,
  HEALTH = 1,
  WEAPON_SPEED = 2,
  GRENADE = 3,
  AIR_STRIKE = 4,
  AID_KIT = 5,
  MOVEMENT_SPEED = 6,
  FAST_LEARNING = 7,
  HIGHEST_RANK = 8,
  STRONG_SHELTERS = 9,
  HELICOPTER_SUPPORT = 10,
  TENACIOUS_RECRUITS = 11,
  GENERALS_RESTORE_HEALTH = 12,
  KILLS_RESTORES_HEALTH = 13,
  TEMPORARY_SHIELD = 14,
  FREEZING_BULLETS = 15,
  CRIT_HIT_CHANCE = 16,
  HEADSHOT_CHANCE = 17,
  DIAMONDS_FOR_KILL_CHANCE = 18,
  INCREASE_MONEY_FOR_KILL = 19,
  INCREASED_ATTACK_AT_LOW_HEALTH = 20,
};

// The pointer is never read; its type alone selects this overload, so a null AbilityType* is
// enough to call it.
inline std::span<const Engine::EnumEntry<AbilityType>> EnumEntries(AbilityType*) {
  using A = AbilityType;
  // Static storage keeps the returned span valid after the call. The size must match the rows: too
  // small does not compile, too large leaves value-initialised entries at the end.
  static constexpr std::array<Engine::EnumEntry<A>, 21> entries{{
      {"ATACK", A::ATACK},
      {"HEALTH", A::HEALTH},
      {"WEAPON_SPEED", A::WEAPON_SPEED},
      {"GRENADE", A::GRENADE},
      {"AIR_STRIKE", A::AIR_STRIKE},
      {"AID_KIT", A::AID_KIT},
      {"MOVEMENT_SPEED", A::MOVEMENT_SPEED},
      {"FAST_LEARNING", A::FAST_LEARNING},
      {"HIGHEST_RANK", A::HIGHEST_RANK},
      {"STRONG_SHELTERS", A::STRONG_SHELTERS},
      {"HELICOPTER_SUPPORT", A::HELICOPTER_SUPPORT},
      {"TENACIOUS_RECRUITS", A::TENACIOUS_RECRUITS},
      {"GENERALS_RESTORE_HEALTH", A::GENERALS_RESTORE_HEALTH},
      {"KILLS_RESTORES_HEALTH", A::KILLS_RESTORES_HEALTH},
      {"TEMPORARY_SHIELD", A::TEMPORARY_SHIELD},
      {"FREEZING_BULLETS", A::FREEZING_BULLETS},
      {"CRIT_HIT_CHANCE", A::CRIT_HIT_CHANCE},
      {"HEADSHOT_CHANCE", A::HEADSHOT_CHANCE},
      {"DIAMONDS_FOR_KILL_CHANCE", A::DIAMONDS_FOR_KILL_CHANCE},
      {"INCREASE_MONEY_FOR_KILL", A::INCREASE_MONEY_FOR_KILL},
      {"INCREASED_ATTACK_AT_LOW_HEALTH", A::INCREASED_ATTACK_AT_LOW_HEALTH},
  }};
  return entries;
}

}  // namespace Corvans::Configs
