#pragma once
// One spot of a piece of cover (EntityShelter): the squad hands it to a soldier (Part of the
// squad's shelter walk), who walks to it; once he stands there the spot slides onto him and
// takes his hits until its health runs out. Then it breaks: it is switched off and tells
// OnDestroy. Its health is set by the first soldier who takes it and what is left of it stays
// for the next holder; a repaired spot comes back free with no health, so its next holder
// fills it again.
//
// States: free -> captured (a holder, or one walking to it) -> free again when he leaves or
// dies; or broken (health 0, inactive) -> repaired (active, free, health 0). A spot of a
// completed base is hidden for good.
//
// The slides are tweens of 0.5 s; the spot's animator shows the flag "captured".
#include "battle/soldiers/IShelterSpot.h"
#include "core/tools/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Animator;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Entities {

class EntityShelterSign : public Engine::Component, public IShelterSpot {
 public:
  static constexpr float kSlideTime = 0.5f;

  Engine::Ref<Engine::Animator> animator;  // authored
  float Health = 0;
  float MaxHealth = 0;  // 0 until the spot is first taken
  bool IsCaptured = false;
  Engine::Ref<Engine::ParticleSystem> CaptureEffect;  // authored, optional
  // Told when the spot's health runs out. (It hides Component::OnDestroy, the lifecycle call,
  // which this class does not use.)
  Plovex::Common::Event<> OnDestroy;
  Engine::Vector3 StartPos;  // where it stood at its first frame

  static void Describe(Engine::TypeBuilder<EntityShelterSign>& t);

  void AnimateCaptureShelter(const Engine::Vector3& position) override;
  void FreeShelter() override;
  // Active again and, on the next frame, free; its health stays 0.
  void RepairShelter();
  // Takes the hit; at 0 health the spot breaks (see above).
  void BulletAttack(float attack, int soldierId) override;
  bool IsDeath() const override { return Health <= 0; }
  // Broken by hits and not repaired since (a spot never taken has no health but is not broken).
  bool IsBroken() const { return broken; }

  // What a soldier asks of the spot he holds.
  Engine::Component& SpotComponent() override { return *this; }
  float SpotHealth() const override { return Health; }
  float SpotMaxHealth() const override { return MaxHealth; }
  void SetSpotHealth(float health, float maxHealth) override {
    Health = health;
    MaxHealth = maxHealth;
  }
  void SetCaptured(bool captured) override { IsCaptured = captured; }

  void Awake() override;
  void Start() override;

 private:
  void SlideTo(const Engine::Vector3& position);

  bool broken = false;
  bool started = false;
  Engine::Tween slide;
};

}  // namespace Corvans::Entities
