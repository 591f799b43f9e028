/*
 * Numbers the kinds explicitly and gives access to their names.
 */
#pragma once
// The kinds of pooled objects.
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Pool {

enum class EntityType {
  MONEY_FX = 0,
  BULLET_CORVAN = 1,
  BULLET_ENEMY = 2,
  CORVAN = 3,
  ENEMY_1 = 4,
  EXPLOSSION_1 = 5,
  EXPLOSSION_2 = 6,
  EXPLOSSION_3 = 7,
  EXPLOSSION_4 = 8,
  LEVEL_UP_FX = 9,
  HEADSHOT_FX = 10,
  CRIT_FX = 11,
  NONE = 12,
  DIAMOND_FX = 13,
  // The enemy numbers are not contiguous: ENEMY_1 is 4 and ENEMY_2 is 14, so adding 1 to ENEMY_1
  // gives EXPLOSSION_1.
  ENEMY_2 = 14,
  ENEMY_3 = 15,
  ENEMY_4 = 16,
  ENEMY_5 = 17,
  ENEMY_6 = 18,
  ENEMY_7 = 19,
  ENEMY_8 = 20,
};
std::span<const Engine::EnumEntry<EntityType>> EnumEntries(EntityType*);
const char* EntityTypeName(EntityType type);

}  // namespace Corvans::Pool
