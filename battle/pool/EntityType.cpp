/*
 * Pairs each pooled kind with its text name and looks names up for log messages. EntityTypeName
 * searches the same table that EnumEntries returns, so a kind added to the enum needs an entry
 * here too.
 */
#include "battle/pool/EntityType.h"

namespace Corvans::Pool {

std::span<const Engine::EnumEntry<EntityType>> EnumEntries(EntityType*) {
  using E = EntityType;
  static const Engine::EnumEntry<E> entries[] = {
      {"MONEY_FX", E::MONEY_FX},         {"BULLET_CORVAN", E::BULLET_CORVAN}, {"BULLET_ENEMY", E::BULLET_ENEMY},
      {"CORVAN", E::CORVAN},             {"ENEMY_1", E::ENEMY_1},             {"EXPLOSSION_1", E::EXPLOSSION_1},
      {"EXPLOSSION_2", E::EXPLOSSION_2}, {"EXPLOSSION_3", E::EXPLOSSION_3},   {"EXPLOSSION_4", E::EXPLOSSION_4},
      {"LEVEL_UP_FX", E::LEVEL_UP_FX},   {"HEADSHOT_FX", E::HEADSHOT_FX},     {"CRIT_FX", E::CRIT_FX},
      {"NONE", E::NONE},                 {"DIAMOND_FX", E::DIAMOND_FX},       {"ENEMY_2", E::ENEMY_2},
      {"ENEMY_3", E::ENEMY_3},           {"ENEMY_4", E::ENEMY_4},             {"ENEMY_5", E::ENEMY_5},
      {"ENEMY_6", E::ENEMY_6},           {"ENEMY_7", E::ENEMY_7},             {"ENEMY_8", E::ENEMY_8},
  };
  return entries;
}

const char* EntityTypeName(EntityType type) {
  // The null pointer is never read; its type picks the EntityType overload.
  for (const auto& e : EnumEntries(static_cast<EntityType*>(nullptr)))
    if (e.value == type) return e.name;
  // Reached for a value with no entry; NONE has one and gives \"NONE\".
  return "?";
}

}  // namespace Corvans::Pool
