#pragma once
// A pooled pop-up over a soldier's head (rank up, headshot, critical hit: one template each,
// each with its own Type). Its animation plays at AnimationSpeed and it returns itself to the
// pool when the animation is over.
#include "battle/pool/EntityType.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Pool {

class LevelUpFX : public Engine::Component {
 public:
  float AnimationSpeed = 0.5f;
  Engine::Vector3 UpStart;
  EntityType Type = EntityType::LEVEL_UP_FX;

  static void Describe(Engine::TypeBuilder<LevelUpFX>& t);
  void InitInPosition(const Engine::Vector3& position);

 private:
  unsigned useCount = 0;
};

}  // namespace Corvans::Pool
