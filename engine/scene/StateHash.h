#pragma once
// A fingerprint of everything in the loaded scenes (names, tags, active flags, transforms and
// every authored field of every component), for checking that two runs with the same seed
// and inputs ended in the same state.
#include <cstdint>

namespace Engine {

class Scene;

uint64_t StateHash(const Scene& scene);
// The active scene and the survivors, with the frame counter and game time.
uint64_t RuntimeStateHash();

}  // namespace Engine
