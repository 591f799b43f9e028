/*
 * Gives the two movement states and their name list, whose pointer parameter only selects the
 * overload.
 */
#pragma once
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Movement {

enum class MoveState { MOVE = 0, STOP = 1 };
std::span<const Engine::EnumEntry<MoveState>> EnumEntries(MoveState*);

}  // namespace Corvans::Movement
