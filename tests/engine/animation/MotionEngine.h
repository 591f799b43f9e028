#pragma once
// A headless engine with the tween, animator and particle systems installed, as the app
// installs them.
#include <cstdint>

#include "engine/animation/AnimatorSystem.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestSupport.h"

namespace EngineTests {

struct MotionEngine {
  explicit MotionEngine(uint64_t seed = 1) : engine("", seed) {}
  TestSupport::HeadlessEngine engine;
  Engine::TweenSystem tweens{engine.Rt()};
  Engine::AnimatorSystem animators{engine.Rt()};
  Engine::ParticleSimulation particles{engine.Rt()};

  void Frames(int n) { engine.Frames(n); }
};

}  // namespace EngineTests
