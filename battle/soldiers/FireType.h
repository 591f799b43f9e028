#pragma once
// A soldier's firing pose: none yet, kneeling, lying, standing.
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Entities {

enum class FireType { NONE = 0, SITTING = 1, PRONE = 2, STANDING = 3 };
std::span<const Engine::EnumEntry<FireType>> EnumEntries(FireType*);

}  // namespace Corvans::Entities
