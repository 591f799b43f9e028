// A soldier taking hits and dying: shelter first, headshots and critical hits on enemies, the
// health bar, the enemy's kill reward and the player soldier's death report; kill credit and
// ranks.
#include <cmath>
#include <limits>

#include "battle/components/HealthBar.h"
#include "battle/components/RankBar.h"
#include "battle/components/UpgradeEffect.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/pool/CommonPool.h"
#include "battle/pool/LevelUpFX.h"
#include "battle/pool/MoneyFX.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/soldiers/IShelterSpot.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/Tools.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"

namespace Corvans::Entities {

using Configs::AbilityType;
using Engine::Vector3;
using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

namespace {
// All delays here are in seconds and count from the moment of death.
constexpr float kHitEffectDelay = 0.6f;  // a reward pop-up waits for a headshot or critical pop-up
constexpr float kDiamondDelay = 0.6f;    // after the money pop-up
constexpr float kDeathSettle = 0.2f;
}  // namespace

// A hit is dropped when the soldier is dead or immune, goes wholly to the shelter spot he holds,
// and only otherwise comes off CurrentHealth. soldierId names the shooter and travels on in
// SignalDeathBullet, where HandleSignal uses it to credit the kill.
void EntitySoldier::BulletAttack(float attack, int soldierId) {
  if (Death || immunity) return;
  if (IShelterSpot* spot = Shelter()) {
    // Read before the hit, because the bar animates from the old share to the new one.
    const float prev = spot->SpotHealth();
    spot->BulletAttack(attack, soldierId);
    const float cur = spot->SpotHealth();
    const float max = spot->SpotMaxHealth();
    // Damage beyond what the spot had left is not passed on: this function takes nothing from
    // CurrentHealth while a spot is held, even on the hit that breaks it. LeaveShelter comes
    // before the signal, since SetShelter refuses a soldier who still holds a spot.
    if (cur <= 0) {
      LeaveShelter();
      ToolBox::Signals().Send(SignalFindNewShelter{});
    }
    // cur and max were copied before LeaveShelter freed the spot, so the bar shows the hit itself.
    // A spot with no maximum is skipped to avoid dividing by zero.
    if (Components::HealthBar* bar = healthBarShelter.Get(); bar && max > 0)
      bar->SetProgress(prev / max, cur / max, false);
    return;
  }

  float damage = attack;
  bool headshot = false, critical = false;
  // One hit gets at most one bonus. The headshot is rolled first, and the critical roll happens
  // only if that fails or the target is a boss, who cannot be headshot.
  if (Enemy && dataHelper != nullptr) {
    if (!Boss && dataHelper->GetAbilityImpactChance(AbilityType::HEADSHOT_CHANCE)) {
      // Subtracting infinity gives minus infinity, which the clamp below turns into exactly 0, so
      // a headshot kills whatever health is left.
      damage = std::numeric_limits<float>::infinity();
      headshot = true;
    } else if (dataHelper->GetAbilityImpactChance(AbilityType::CRIT_HIT_CHANCE)) {
      damage *= balance ? balance->CritFactor : 1.0f;
      critical = true;
    }
  }
  const float prev = CurrentHealth;
  CurrentHealth = std::max(0.0f, CurrentHealth - damage);

  // Ordinary enemies skip this block, so a hit never starts the low-health blink on them. With
  // Health 200 and CurrentHealth 60, a hit of 30 moves the bar from 0.3 to 0.15, which is low
  // under a condition of 0.2.
  if (Components::HealthBar* bar = healthBar.Get(); bar && (!Enemy || Boss) && Health > 0) {
    const bool low = CheckCriticalDamage();
    bar->SetProgress(prev / Health, CurrentHealth / Health, low && !Boss);
  }
  // Missing settings count as world UI switched on.
  const bool worldUI = gameSettings == nullptr || !gameSettings->DisableWorldUI;
  const bool effectShown = (headshot || critical) && worldUI;
  if (effectShown)
    ShowPooledEffect(headshot ? Pool::EntityType::HEADSHOT_FX : Pool::EntityType::CRIT_FX,
                     GetTransform().Position());

  if (CurrentHealth > 0) return;
  // Set before any signal goes out, so receivers that count the dead through this flag include
  // him, and a further hit returns at the top instead of paying the reward twice.
  Death = true;
  ClearAttack();
  if (Movement::AbsoluteMovementController* move = movementController.Get()) move->SetEnabled(false);
  ResetAnimationTriggers();
  const auto& deaths = SoldierAnimations::Get().DeathAnimations;
  ApplyPose(PosePoint::Death, deaths[Engine::Random::Range(0, 4)]);
  // The timer keeps the generation it was started in. If the counter has moved on when it fires,
  // the callback belongs to an earlier use of this object and must not touch the present one.
  const unsigned use = useGeneration;
  Tools::StartTimer(*this, kDeathSettle, [this, use] {
    if (use == useGeneration) ClearPhysicsVelocities();
  });
  if (Enemy) {
    PayEnemyReward(effectShown);
    ToolBox::Signals().Send(SignalDeathBullet{soldierId});
    ToolBox::Signals().Send(SignalDeathEnemy{BaseIndex});
    ToolBox::Signals().Send(Missions::SignalMissionEvent{Missions::MissionType::KILL_ENEMIES});
  } else {
    ReportPlayerDeath();
  }
}

// effectShown says whether a headshot or critical pop-up is already on screen; it shifts only the
// timing of the pop-ups, not the amounts.
void EntitySoldier::PayEnemyReward(bool effectShown) {
  if (dataHelper == nullptr || balance == nullptr) return;
  int64_t reward;
  // A bonus level pays the configured reward times a factor, without the random spread or the
  // money ability that apply elsewhere.
  if (Controllers::SessionData* session = sessionData.Get(); session && session->BonusLevel) {
    const float r = balance->HelicopterLevelRewardFactor * static_cast<float>(balance->GetEnemyDeathReward(
                                                               BaseIndex, dataHelper->CurrentLevel(), true));
    reward = static_cast<int64_t>(r);
  } else {
    const float r = static_cast<float>(EnemyReward) * Engine::Random::Range(0.5f, 1.5f) *
                    dataHelper->GetAbilityImpact(AbilityType::INCREASE_MONEY_FOR_KILL);
    // The fraction is cut off, not rounded: EnemyReward 5 with a roll of 0.75 and an impact of 1.5
    // gives 5.625 and pays 5. A reward of 1 with a low roll can pay 0.
    reward = static_cast<int64_t>(r);
  }
  // Booked before the UI check, so hiding the world UI costs the player no money.
  dataHelper->AddMoney(reward, "enemy_reward");
  if (gameSettings && gameSettings->DisableWorldUI) return;  // no pop-ups, and no diamond roll

  // After a headshot the money shows at 0.6 s and the diamond at 1.2 s; after a plain kill, at 0
  // and 0.6 s.
  const float moneyDelay = effectShown ? kHitEffectDelay : 0.0f;
  const unsigned use = useGeneration;
  Tools::StartTimer(*this, moneyDelay, [this, use, reward] {
    if (use == useGeneration) ShowMoneyEffect(Pool::EntityType::MONEY_FX, reward);
  });
  if (dataHelper->GetAbilityImpactChance(AbilityType::DIAMONDS_FOR_KILL_CHANCE)) {
    // The diamond is credited at once; only its pop-up waits, so a cancelled timer loses nothing.
    dataHelper->AddHard(1, "ability_diamonds_for_kill");
    Tools::StartTimer(*this, moneyDelay + kDiamondDelay, [this, use] {
      if (use == useGeneration) ShowMoneyEffect(Pool::EntityType::DIAMOND_FX, 1);
    });
  }
}

void EntitySoldier::ReportPlayerDeath() {
  DiscardColor();
  // Only the bar is cleared. KillCount stays, so GetRank still gives the rank he earned.
  if (Components::RankBar* bar = rankBar.Get()) bar->SetRank(0);
  if (IShelterSpot* spot = Shelter()) {
    spot->FreeShelter();
    shelter = nullptr;
    // The shield goes with the spot: a fallen soldier shows none.
    if (Engine::SceneObject* shield = ShieldEffect.Get()) shield->SetActive(false);
  }
  ToolBox::Signals().Send(SignalDeathCorvan{CorvanState.SoldierId, Commander});
  if (Controllers::SoundController* sound = soundController.Get()) sound->PlayDeath();
  logger.LogDebug("killed");
}

// Effects are optional: without a pool, or when it yields no object, nothing is shown and the
// caller carries on.
void EntitySoldier::ShowPooledEffect(Pool::EntityType type, const Vector3& position) {
  if (!ToolBox::Has<Pool::CommonPool>()) return;
  Engine::SceneObject* fx = ToolBox::Get<Pool::CommonPool>()->Create(type, true);
  if (fx == nullptr) return;
  if (auto* popUp = fx->GetComponent<Pool::LevelUpFX>())
    popUp->InitInPosition(position);
  else
    fx->GetTransform().SetPosition(position);
}

// The position is read when this runs, so a delayed pop-up appears where the soldier is then, not
// where he was when the timer began.
void EntitySoldier::ShowMoneyEffect(Pool::EntityType type, int64_t amount) {
  if (!ToolBox::Has<Pool::CommonPool>()) return;
  Engine::SceneObject* fx = ToolBox::Get<Pool::CommonPool>()->Create(type, true);
  if (fx == nullptr) return;
  if (auto* popUp = fx->GetComponent<Pool::MoneyFX>())
    popUp->InitInPosition(amount, GetTransform().Position());
  else
    fx->GetTransform().SetPosition(GetTransform().Position());
}

// ---- ranks -----------------------------------------------------------------------------------

int EntitySoldier::GetRank() const {
  // Rank is not stored but worked out from the kill count on each call; enemies, and soldiers
  // without configuration, have rank 0.
  if (Enemy || balance == nullptr || dataHelper == nullptr) return 0;
  if (dataHelper->LevelState().HasAbility(AbilityType::HIGHEST_RANK)) return balance->MaxRank;
  // The ability scales the kills that count, not the stored number: 7 kills with an impact of 1.5
  // make 10.5 and are looked up as 10.
  const float kills =
      static_cast<float>(CorvanState.KillCount) * dataHelper->GetAbilityImpact(AbilityType::FAST_LEARNING);
  return balance->GetRank(static_cast<int>(kills));
}

void EntitySoldier::HandleSignal(const SignalDeathBullet& signal) {
  // Only a player soldier's own id earns the kill; the other sources (-1, -2, -3, 999, 1500)
  // and a soldier the squad has not numbered yet (-1) earn none.
  if (!init || Enemy || signal.SoldierId < 0 || signal.SoldierId != CorvanState.SoldierId) return;
  // A soldier who died before his bullet landed still gets the kill below, but is not healed by
  // it.
  if (!Death && dataHelper && dataHelper->LevelState().HasAbility(AbilityType::KILLS_RESTORES_HEALTH))
    RestoreHealth(AbilityType::KILLS_RESTORES_HEALTH);
  // Must be read before the count goes up, as a promotion is found by comparing the two ranks.
  // With HIGHEST_RANK both equal MaxRank, so kills are counted but no promotion is announced.
  const int before = GetRank();
  ++CorvanState.KillCount;
  SyncKillCount();
  const int after = GetRank();
  if (after <= before) return;
  ToolBox::Signals().Send(Missions::SignalMissionEvent{Missions::MissionType::GET_RANKS});
  // Reaching the top rank sends this event in addition to GET_RANKS.
  if (balance && after == balance->MaxRank)
    ToolBox::Signals().Send(Missions::SignalMissionEvent{Missions::MissionType::GET_GENERALS});
  UpdateRank(true);
  ShowPooledEffect(Pool::EntityType::LEVEL_UP_FX, GetTransform().Position());
}

// The squad gives each soldier a copy of his saved record: the count goes back to the level
// state's record of the same id, which keeps his rank for a revive.
void EntitySoldier::SyncKillCount() {
  if (dataHelper == nullptr) return;
  if (Data::DataCorvanState* record = dataHelper->FindCorvanStateBy(CorvanState.SoldierId))
    record->KillCount = CorvanState.KillCount;
}

void EntitySoldier::UpdateRank(bool useEffect) {
  Engine::Renderer* renderer = MeshRenderer.Get();
  if (renderer == nullptr) return;
  const int rank = GetRank();
  if (!SpecialSkin && gameSettings != nullptr) {
    // Colour tweens run on the drawn material, so they are ended before that material is swapped
    // out.
    Engine::Tweens::Kill(Material());
    if (const auto& skin = gameSettings->GetRankSkin(rank)) {
      // The skin is an asset shared by its users. A player soldier then gets his own copy, so that
      // his colour changes do not show on others; an enemy keeps the shared one.
      renderer->SetSharedMaterial(skin);
      if (!Enemy) GenerateMaterial();
    }
  }
  if (Components::RankBar* bar = rankBar.Get()) bar->SetRank(rank);
  // Effects are numbered one below the rank: reaching rank 3 asks for effect 2.
  if (Components::UpgradeEffect* effect = upgradeEffect.Get(); effect && useEffect)
    effect->ApplyUpgradeEffect(Components::UpgradeEffectTypeMethods::GetEffectType(rank - 1));
}

}  // namespace Corvans::Entities
