#pragma once
// The engine's uniform random source: one seedable stream for the whole process, so a
// headless run with the same seed and inputs repeats exactly.
#include <cstdint>

namespace Engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform float in [a, b], both ends included.
  static float Range(float a, float b);
  // Uniform integer in [a, b); returns a when b <= a.
  static int Range(int a, int b);
  // Uniform float in [0, 1], both ends included.
  static float Value();
  static uint32_t NextUInt();
};

}  // namespace Engine
