#pragma once
// A thrown grenade: it flies from `from` to `to` along a parabola of apex Height over
// ThrowTime seconds (game time), explodes where the arc ends on behalf of the thrower, and is
// gone a second later. One that was never thrown does nothing.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Entities {

class EntityGrenade : public Engine::Component {
 public:
  static constexpr float kDestroyDelay = 1;  // seconds after the explosion

  int SoldierId = 0;
  float Height = 2;
  float ThrowTime = 1;
  float Attack = 3;

  static void Describe(Engine::TypeBuilder<EntityGrenade>& t);

  void Throw(const Engine::Vector3& from, const Engine::Vector3& to, int soldierId);
  bool Flying() const { return currentTime >= 0; }

  void Update() override;

 private:
  void Explode();

  Engine::Vector3 from;
  Engine::Vector3 to;
  float currentTime = -1;
};

}  // namespace Corvans::Entities
