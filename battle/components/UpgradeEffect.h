#pragma once
// The rank-up particles: bursts of five, once, twice or four times by the effect's size.
#include "battle/components/UpgradeEffectType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Components {

class UpgradeEffect : public Engine::Component {
 public:
  Engine::Ref<Engine::ParticleSystem> UpgradePS;

  static void Describe(Engine::TypeBuilder<UpgradeEffect>& t);
  // Types above HARD are ignored.
  void ApplyUpgradeEffect(UpgradeEffectType type);
};

}  // namespace Corvans::Components
