#pragma once
// A pop-up target of the tutorial's shooting ranges. Deactivated it ignores hits; activated it
// takes them until its health runs out, then it is dead: it goes down, counts as a kill for
// the shooter and as an enemy death of its base, and pays the tutorial's target reward. An
// explosion knocks it to its destroyed look.
#include <span>

#include "battle/components/IVictim.h"
#include "engine/data/EnumEntry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Entities {

enum class AimState { ACTIVATED = 0, DIACTIVATED = 1, DESTROYED = 2 };
std::span<const Engine::EnumEntry<AimState>> EnumEntries(AimState*);

class EntityAim : public Engine::Component, public Components::IVictim {
 public:
  float Health = 0;
  float MaxHealth = 0;
  int BaseIndex = 0;
  AimState State = AimState::DIACTIVATED;
  bool Death = true;

  static void Describe(Engine::TypeBuilder<EntityAim>& t);

  void Init(int baseIndex, float health);
  // Deactivated and activated swap (an activated target is refilled when it goes down);
  // destroyed stays.
  void ChangeState();
  void SetDestroyState();
  void BulletAttack(float attack, int soldierId) override;
  bool IsDeath() const override { return Death; }

  void Awake() override;

 private:
  Engine::Ref<Engine::Animator> animator;
};

}  // namespace Corvans::Entities
