#pragma once
// The haptics the game asks for: three impacts and three notifications.
#include <cstdint>
#include <span>

#include "engine/data/EnumEntry.h"

namespace Corvans::Configs {

enum class TapticTypes : int32_t { Light = 0, Medium = 1, Hard = 2, Success = 3, Warning = 4, Error = 5 };
std::span<const Engine::EnumEntry<TapticTypes>> EnumEntries(TapticTypes*);

}  // namespace Corvans::Configs
