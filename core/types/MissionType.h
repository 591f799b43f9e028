#pragma once
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Missions {

// What a daily mission counts.
enum class MissionType {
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
std::span<const Engine::EnumEntry<MissionType>> EnumEntries(MissionType*);

}  // namespace Corvans::Missions
