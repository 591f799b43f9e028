// What a soldier shows and what protects him: the emission colours of damage and immunity,
// immunity itself, the shelter spot he holds, and healing.
#include <algorithm>

#include "battle/components/HealthBar.h"
#include "battle/movement/FollowController.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/soldiers/IShelterSpot.h"
#include "core/tools/Tools.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tweens.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Entities {

using Configs::AbilityType;
using Plovex::Common::Tools;

namespace {
constexpr float kShelterFlash = 0.1f;
constexpr float kShieldFlash = 0.5f;
// An odd number of yoyo legs ends on ShieldColor (there, back, there), which leaves the tint on;
// an even number would end on the starting colour.
constexpr int kShieldFlashLoops = 3;
constexpr float kDamageFlash = 0.5f;
constexpr float kHealingEffectTime = 2;
}  // namespace

// ---- colour ----------------------------------------------------------------------------------

Engine::Material* EntitySoldier::Material() const {
  // The material now drawn, be it shared or this soldier's own copy; null without a renderer.
  const Engine::Renderer* r = MeshRenderer.Get();
  return r ? r->DrawnMaterial() : nullptr;
}

// Gives the soldier a private material, so tinting him leaves the shared asset alone.
void EntitySoldier::GenerateMaterial() {
  Engine::Renderer* r = MeshRenderer.Get();
  Engine::Material* current = r ? r->DrawnMaterial() : nullptr;
  if (current == nullptr) return;
  // This is the colour DiscardColor returns to. SetMaterial and UpdateRank put a shared skin in
  // first, so what is read is the skin's colour and not a half-finished blend.
  normalColor = current->GetColor(SoldierAnimations::Get().EmissionColor);
  Engine::Tweens::Kill(current);
  std::shared_ptr<Engine::Material> copy = current->Copy("Generated Material");
  copy->EnableKeyword("_EMISSION");
  r->SetMaterial(std::move(copy));
  // The fresh copy starts untinted, so a soldier in shelter has to be given his shield colour
  // again.
  if (HasShelter())
    Engine::Tweens::MaterialColor(r->GetMaterialRef(), SoldierAnimations::Get().EmissionColor, ShieldColor,
                                  kShelterFlash);
}

void EntitySoldier::SetMaterial(const Engine::AssetRef<Engine::Material>& material) {
  Engine::Renderer* r = MeshRenderer.Get();
  if (r == nullptr || !material) return;
  // End the tweens, swap the skin, then copy it: GenerateMaterial copies whatever is drawn at that
  // moment.
  Engine::Tweens::Kill(Material());
  r->SetSharedMaterial(material);
  GenerateMaterial();
}

void EntitySoldier::DiscardColor() {
  Engine::Material* m = Material();
  if (m == nullptr) return;
  // The tween goes first, or its next step would overwrite the restored colour.
  Engine::Tweens::Kill(m);
  m->SetColor(SoldierAnimations::Get().EmissionColor, normalColor);
}

void EntitySoldier::AnimateShieldColor() {
  Engine::Renderer* r = MeshRenderer.Get();
  if (r == nullptr || r->DrawnMaterial() == nullptr) return;
  Engine::Tweens::MaterialColor(r->GetMaterialRef(), SoldierAnimations::Get().EmissionColor, ShieldColor,
                                kShieldFlash)
      .SetEase(Engine::Ease::Linear)
      .SetLoops(kShieldFlashLoops, Engine::LoopType::Yoyo);
}

// Both a test and a trigger: it returns whether health is low and, if so, starts the blink. The
// answer does not depend on the blink, so it holds without a renderer too.
bool EntitySoldier::CheckCriticalDamage() {
  const float condition = gameSettings ? gameSettings->DamageEffectCondition : 0.2f;
  // The comparison is strict: with Health 100 and a condition of 0.2, 19 is low and 20 is not.
  const bool low = Health > 0 && CurrentHealth / Health < condition;
  Engine::Renderer* r = MeshRenderer.Get();
  // A material already being tweened is left alone, so repeated hits do not stack blinks. The
  // blink loops without end until DiscardColor or a material change kills it.
  if (low && r != nullptr && r->DrawnMaterial() != nullptr && !Engine::Tweens::IsTweening(r->DrawnMaterial()))
    Engine::Tweens::MaterialColor(r->GetMaterialRef(), SoldierAnimations::Get().EmissionColor, DamagedColor,
                                  kDamageFlash)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  return low;
}

// ---- immunity --------------------------------------------------------------------------------

void EntitySoldier::SetImmunity() {
  if (Death) return;
  immunity = true;
  // Each call makes earlier timers stale. If a second call comes while the first timer runs, that
  // timer holds 1 against a counter of 2 and does nothing, so immunity lasts kImmunityTime from
  // the latest call.
  const unsigned shield = ++immunityGeneration;
  if (Commander) return;  // the commander loses it only when the squad says so
  Tools::StartTimer(*this, kImmunityTime, [this, shield] {
    // Commander is tested again because he may have been given that role while the timer ran.
    if (shield == immunityGeneration && !Commander) immunity = false;
  });
}

// ---- shelter ---------------------------------------------------------------------------------

IShelterSpot* EntitySoldier::Shelter() const {
  // The reference is held as a component and cast to the interface on each call; the result is
  // null when there is no spot or the component is not one.
  Engine::Component* c = shelter.Get();
  return c ? dynamic_cast<IShelterSpot*>(c) : nullptr;
}

void EntitySoldier::SetShelter(IShelterSpot* spot) {
  // A soldier keeps the spot he has. To change spots he must go through LeaveShelter first.
  if (spot == nullptr || HasShelter()) return;
  shelter = &spot->SpotComponent();
  // The commander is walked by the player, so the spot comes to him; the others walk to the spot
  // by following its object.
  if (Commander)
    SetShieldEffect();
  else if (Movement::FollowController* follow = FollowController.Get())
    follow->SetFollowObject(&spot->SpotComponent().Owner());
  fireType = FireType::NONE;
  recommendedFireType = FireType::SITTING;
  spot->SetCaptured(true);
  if (spot->SpotHealth() <= 0) {
    // A spot keeps what an earlier holder left of it; a fresh or repaired one is filled.
    const float percent = balance ? balance->ShelterHealthPercent : 0.5f;
    const float strong = dataHelper ? dataHelper->GetAbilityImpact(AbilityType::STRONG_SHELTERS) : 1.0f;
    // Health 200 with a share of 0.5 and an impact of 1.5 gives 150, set as both current and
    // maximum, so the spot starts full.
    const float health = Health * percent * strong;
    spot->SetSpotHealth(health, health);
  }
}

void EntitySoldier::SetShieldEffect() {
  IShelterSpot* spot = Shelter();
  if (spot == nullptr) return;
  spot->AnimateCaptureShelter(GetTransform().Position());
  if (Engine::SceneObject* shield = ShieldEffect.Get()) shield->SetActive(true);
  // Ends a running damage blink first; otherwise two tweens would drive the same colour.
  DiscardColor();
  AnimateShieldColor();
}

void EntitySoldier::LeaveShelter() {
  IShelterSpot* spot = Shelter();
  if (spot == nullptr) return;
  if (Engine::SceneObject* shield = ShieldEffect.Get()) shield->SetActive(false);
  // The order matters: CheckCriticalDamage starts no blink while a tween runs, so the shield tint
  // is removed first and a badly hurt soldier goes back to blinking.
  DiscardColor();
  CheckCriticalDamage();
  spot->FreeShelter();
  recommendedFireType = FireType::NONE;
  shelter = nullptr;
}

// ---- healing ---------------------------------------------------------------------------------

void EntitySoldier::ApplyHealEffect(float prevHealth, bool withHealingEffect) {
  Engine::SceneObject* effect = healingEffect.Get();
  if (effect == nullptr) return;
  if (Components::HealthBar* bar = healthBar.Get(); bar && Health > 0)
    bar->SetProgress(prevHealth / Health, CurrentHealth / Health, false);
  DiscardColor();
  if (!withHealingEffect) return;
  effect->SetActive(true);
  // A newer heal makes the older timer stale, so the effect stays on for the full time after the
  // last one.
  const unsigned shown = ++healingGeneration;
  Tools::StartTimer(*this, kHealingEffectTime, [this, shown] {
    if (shown != healingGeneration) return;
    if (Engine::SceneObject* e = healingEffect.Get()) e->SetActive(false);
  });
}

void EntitySoldier::RestoreHealth(AbilityType abilityType) {
  if (abilityType != AbilityType::GENERALS_RESTORE_HEALTH &&
      abilityType != AbilityType::KILLS_RESTORES_HEALTH)
    return;
  if (dataHelper == nullptr) return;
  const float prev = CurrentHealth;
  const float impact = dataHelper->GetAbilityImpact(abilityType);
  // The impact is a factor whose part above 1 is the share of full Health given back: at Health
  // 200 an impact of 1.25 heals 50, and a soldier at 170 stops at 200.
  CurrentHealth = std::min(Health, CurrentHealth + (impact - 1) * Health);
  // A soldier already at full health gets no bar movement or colour reset.
  if (CurrentHealth > prev) ApplyHealEffect(prev, false);
}

void EntitySoldier::RestoreHealthTick() {
  if (Enemy || Death || balance == nullptr || dataHelper == nullptr) return;
  // GetRank returns MaxRank under HIGHEST_RANK, so that ability qualifies every living player
  // soldier here.
  if (GetRank() < balance->MaxRank) return;
  if (dataHelper->LevelState().HasAbility(AbilityType::GENERALS_RESTORE_HEALTH))
    RestoreHealth(AbilityType::GENERALS_RESTORE_HEALTH);
}

}  // namespace Corvans::Entities
