#pragma once
// Where a reward offer was asked for (Analytics::RewardedVideoPlacement); the values are the
// ones stored and authored.
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Controllers {

enum class RewardedVideoPlacement {
  IMPROVEMENT_1 = 0,
  IMPROVEMENT_2 = 1,
  REVIVE = 2,
  RECOVERY = 3,
  UPGRADE_NUMBER = 4,
  UPGRADE_ATTACK = 5,
  UPGRADE_HEALTH = 6,
  NONE = 7,
  BONUS_LEVEL_REVIVE = 8,
  RESTART_LEVEL = 9,
  GET_NEW_MISSIONS = 10,
  GET_SKIN = 11,
  GET_SKIN_BOOST = 12,
  GET_SKIN_MENU = 13,
  BUY_BASE_UPGRADE = 14,
  BASE_DOUBLE_EARNED = 15,
  START_BONUS_LEVEL = 16,
  SHOP_GET_HARD = 17,
  BOOST_UP_INCOME = 18,
};
std::span<const Engine::EnumEntry<RewardedVideoPlacement>> EnumEntries(RewardedVideoPlacement*);

// The code analytics carries for a placement; empty for NONE and for any value outside the list.
const char* GetPlacementCode(RewardedVideoPlacement placement);

}  // namespace Corvans::Controllers
