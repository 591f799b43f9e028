#pragma once
// The haptics a game can ask for: three impacts of rising strength and three notifications.
#include <cstdint>

namespace Platform {

enum class HapticPattern : int32_t { LightImpact, MediumImpact, HeavyImpact, Success, Warning, Error };

const char* HapticPatternName(HapticPattern pattern);

}  // namespace Platform
