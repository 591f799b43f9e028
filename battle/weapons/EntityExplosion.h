#pragma once
// The damage of an explosion (grenades and air strikes make one where they go off; the look
// is a pooled effect of its own). When it appears it shakes the main camera; a collider tagged
// "Enemy" inside its trigger volume at that moment takes the hit on behalf of SoldierId (a
// shooting target first goes to its destroyed state). The volume hurts only once: it stops
// taking contacts after the first physics step, so nobody walks into a lingering blast. It
// destroys itself GameSettings.ExplosionLifeTime seconds after it appeared.
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Entities {

class EntityExplosion : public Engine::Component {
 public:
  static constexpr float kShakeTime = 0.5f;
  static constexpr float kShakeStrength = 0.5f;
  static constexpr int kShakeVibrato = 4;
  static constexpr float kShakeRandomness = 90;

  int SoldierId = 0;
  float Attack = 0;

  static void Describe(Engine::TypeBuilder<EntityExplosion>& t);

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  long long enabledFrame = -1;
  bool armed = false;
};

}  // namespace Corvans::Entities
