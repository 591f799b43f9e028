/*
 * Places the pop-up, sets its animation speed and starts a timer that hands it back to the pool.
 */
#include "battle/pool/LevelUpFX.h"

#include "battle/pool/PoolableObject.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

namespace Corvans::Pool {

void LevelUpFX::Describe(Engine::TypeBuilder<LevelUpFX>& t) {
  t.Field("AnimationSpeed", &LevelUpFX::AnimationSpeed).Field("UpStart", &LevelUpFX::UpStart).Field("Type", &LevelUpFX::Type);
}

void LevelUpFX::InitInPosition(const Engine::Vector3& position) {
  if (auto* animator = Owner().GetComponentInChildren<Engine::Animator>()) animator->Speed = AnimationSpeed;
  GetTransform().SetPosition(position + UpStart);
  const unsigned use = ++useCount;
  // At speed 0.5 this gives 1 / 0.5 + 0.2 = 2.2 seconds; a speed of 0 or less leaves 0.2 and
  // avoids the division.
  const float lifetime = (AnimationSpeed > 0 ? 1 / AnimationSpeed : 0) + 0.2f;
  Plovex::Common::Tools::StartTimer(*this, lifetime, [this, use] {
    // A timer from an earlier use finds a higher useCount and does nothing.
    if (use == useCount) ReturnToPool(Type, Owner());
  });
}

}  // namespace Corvans::Pool
