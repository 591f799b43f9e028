/*
 * Fixes the integer behind each mission kind and offers the matching names as a compile-time
 * table.
 */
#pragma once
// The kinds of daily mission (Part 4.7), stored in saves as their integer values.
#include <array>
#include <cstdint>
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Missions {

// Existing numbers must keep their meaning, or a saved mission would load as a different kind; new
// kinds continue from 10.
enum class MissionType : int32_t {
  KILL_ENEMIES = 0,
  GET_RANKS = 1,
  GET_GENERALS = 2,
  KILL_ENEMIES_GRENADE = 3,
  BUY_SOLDIERS = 4,
  COMPLETE_ENEMY_BASES = 5,
  RESCUE_HOSTAGES = 6,
  USE_AIR_STRIKE = 7,
  COMPLETE_ENEMY_BASES_HELICOPTER = 8,
  USE_AID_KIT = 9,
};

inline std::span<const Engine::EnumEntry<MissionType>> EnumEntries(MissionType*) {
  using M = MissionType;
  // A new kind needs both a row and a larger array size. The table is static, so the span outlives
  // the call.
  static constexpr std::array<Engine::EnumEntry<M>, 10> entries{{
      {"KILL_ENEMIES", M::KILL_ENEMIES},
      {"GET_RANKS", M::GET_RANKS},
      {"GET_GENERALS", M::GET_GENERALS},
      {"KILL_ENEMIES_GRENADE", M::KILL_ENEMIES_GRENADE},
      {"BUY_SOLDIERS", M::BUY_SOLDIERS},
      {"COMPLETE_ENEMY_BASES", M::COMPLETE_ENEMY_BASES},
      {"RESCUE_HOSTAGES", M::RESCUE_HOSTAGES},
      {"USE_AIR_STRIKE", M::USE_AIR_STRIKE},
      {"COMPLETE_ENEMY_BASES_HELICOPTER", M::COMPLETE_ENEMY_BASES_HELICOPTER},
      {"USE_AID_KIT", M::USE_AID_KIT},
  }};
  return entries;
}

}  // namespace Corvans::Missions
