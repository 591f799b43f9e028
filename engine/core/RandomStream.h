#pragma once
// A random stream of its own, with the same generator as the engine's process-wide source
// (Random.h). Something outside the simulation that must choose at random (the autopilot)
// draws from one of these, seeded from the run's seed: drawing from the shared source would
// change the run's own random numbers, and a replay, which does not choose again, would part.
#include <cstdint>

namespace Engine {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextUInt();
  // Uniform float in [0, 1], both ends included.
  float Value();
  // Uniform float in [a, b].
  float Range(float a, float b);
  // Uniform integer in [a, b); a when b <= a.
  int Range(int a, int b);

 private:
  uint32_t s_[4] = {1, 0, 0, 0};
};

}  // namespace Engine
