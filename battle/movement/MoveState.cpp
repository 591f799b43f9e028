/*
 * Lists the move states with their names, in a static table so the returned span stays valid.
 */
#include "battle/movement/MoveState.h"

namespace Corvans::Movement {

std::span<const Engine::EnumEntry<MoveState>> EnumEntries(MoveState*) {
  static const Engine::EnumEntry<MoveState> entries[] = {{"MOVE", MoveState::MOVE}, {"STOP", MoveState::STOP}};
  return entries;
}

}  // namespace Corvans::Movement
