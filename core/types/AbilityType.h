#pragma once
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Configs {

// Abilities and passive bonuses that improvements grant. ATACK and WEAPON_SPEED are the
// passive attack abilities, HEALTH the passive health ability.
enum class AbilityType {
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
std::span<const Engine::EnumEntry<AbilityType>> EnumEntries(AbilityType*);
// The value's name ("GRENADE"), or its number when it has none.
const char* AbilityTypeName(AbilityType type);

}  // namespace Corvans::Configs
