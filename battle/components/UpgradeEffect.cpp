/*
 * Maps a rank to an effect size, then writes a burst of that size into the particle system and
 * plays it.
 */
#include "battle/components/UpgradeEffect.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/render/ParticleSystem.h"

namespace Corvans::Components {

std::span<const Engine::EnumEntry<UpgradeEffectType>> EnumEntries(UpgradeEffectType*) {
  using U = UpgradeEffectType;
  static const Engine::EnumEntry<U> entries[] = {{"LIGHT", U::LIGHT}, {"MEDIUM", U::MEDIUM}, {"HARD", U::HARD}};
  return entries;
}

UpgradeEffectType UpgradeEffectTypeMethods::GetEffectType(int rank) {
  if (rank < 0) return UpgradeEffectType::LIGHT;
  // The two cuts leave 0 and 1 for the cast below, so rank 1 gives MEDIUM.
  if (rank >= 2) return UpgradeEffectType::HARD;
  return static_cast<UpgradeEffectType>(rank);
}

void UpgradeEffect::Describe(Engine::TypeBuilder<UpgradeEffect>& t) { t.Field("UpgradePS", &UpgradeEffect::UpgradePS); }

void UpgradeEffect::ApplyUpgradeEffect(UpgradeEffectType type) {
  static constexpr int kCycles[] = {1, 2, 4};
  const int index = static_cast<int>(type);
  // Tested before index picks from kCycles, so a value cast from outside the enum cannot read past
  // the table.
  if (index < 0 || index > static_cast<int>(UpgradeEffectType::HARD)) return;
  Engine::ParticleSystem* particles = UpgradePS.Get();
  if (particles == nullptr) return;
  Engine::ParticleBurst burst;
  burst.Time = 0.1f;
  burst.Count = 5;
  burst.Cycles = kCycles[index];
  burst.Interval = 0.2f;
  // Burst 0 is rewritten on each call, so an earlier size does not linger. HARD gives 4 cycles of
  // 5, 20 particles.
  particles->SetBurst(0, burst);
  particles->Play();
}

}  // namespace Corvans::Components
