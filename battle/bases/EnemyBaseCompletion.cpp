// EnemyBase: the completion check, the boss, completing (rewards, explosions) and difficulty.
#include <string>

#include "battle/bases/EnemyBase.h"
#include "battle/bases/EntityBuilding.h"
#include "battle/entities/EntityShelter.h"
#include "battle/movement/NavigationFollowController.h"
#include "battle/pool/CommonPool.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/Tools.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "services/analytics/Analytics.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigBosses.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Engine::Vector3;
using Entities::EntitySoldier;
using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

namespace {
// Explode picks an index from 0 to 3, so the table and the bound there must change together.
constexpr Pool::EntityType kExplosionTypes[] = {Pool::EntityType::EXPLOSSION_1, Pool::EntityType::EXPLOSSION_2,
                                                Pool::EntityType::EXPLOSSION_3, Pool::EntityType::EXPLOSSION_4};
constexpr int kRandomBossChoices = 3;  // with no boss for the level, one of the first three
}  // namespace

// ---- the completion check --------------------------------------------------------------------

bool EnemyBase::RemoveDeathEnemies(std::vector<Engine::Ref<EntitySoldier>>& list) {
  // Expired references are removed as well and count as a removal. The index moves on only past
  // living soldiers, because erasing shifts the next entry into the current place; stepping on
  // would skip it.
  bool removed = false;
  for (size_t i = 0; i < list.size();) {
    EntitySoldier* s = list[i].Get();
    if (s != nullptr && !s->Death) {
      ++i;
      continue;
    }
    removed = true;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (s == nullptr) continue;
    // One who fell from a tower is gone at once; the others lie while their death plays.
    if (s->GetTransform().Position().y > kHighDeath)
      ReturnToPool(*s);
    else
      ReturnLater(*s);
  }
  return removed;
}

void EnemyBase::ReturnLater(EntitySoldier& soldier) {
  // Until the timer fires the body belongs to dying, no longer to enemies or staticEnemies, so the
  // wave can be over while bodies still lie there.
  dying.emplace_back(&soldier);
  Engine::Ref<EntitySoldier> ref = &soldier;
  // The entry in dying decides who returns the soldier: if ResetState emptied the list first, the
  // timer finds nothing and he is not returned twice. The reference is held weakly enough to be
  // asked again with Get().
  Tools::StartTimer(*this, settings ? settings->DeathTime : 3.0f, [this, ref] {
    // A base left in the meantime has sent him back already (ResetState).
    for (size_t i = 0; i < dying.size(); ++i)
      if (dying[i] == ref) {
        dying.erase(dying.begin() + static_cast<std::ptrdiff_t>(i));
        if (EntitySoldier* s = ref.Get()) ReturnToPool(*s);
        return;
      }
  });
}

void EnemyBase::CheckCompletion() {
  // The dead are cleared before the test below, so bodies are handled even when the squad is
  // outside or the base is completed. Only wave deaths change the progress display, hence only
  // this result is kept.
  const bool waveDeaths = RemoveDeathEnemies(enemies);
  RemoveDeathEnemies(staticEnemies);
  if (!corvansOnBase || Completed()) return;
  if (waveDeaths) SendWavesProgress();
  // Another death, such as a defender's during the pause before the next wave, must not advance
  // the index a second time.
  if (!enemies.empty() || waitingNextGeneration) return;
  // Waves come first, then the placed defenders, then the boss. With three waves the index goes 0,
  // 1, 2, and at 2 the check moves on. A simple base has no waves: 1 < 0 is false, so it passes
  // straight through.
  if (currentWaveIndex + 1 < WavesCount()) {
    ++currentWaveIndex;
    waitingNextGeneration = true;
    Tools::StartTimer(*this, kNextWaveDelay, [this] {
      // If the squad left during the pause, ResetState cleared the flag. If it also came back, the
      // wave was generated on entry with the flag cleared, so this does not generate it again.
      if (waitingNextGeneration && corvansOnBase) GenerateEnemyWave();
    });
    return;
  }
  if (!staticEnemies.empty()) return;
  if (HasBossSettings && !bossSpawned) {
    StartBossFighting();
    return;
  }
  // Reached after the boss has appeared: a living one keeps the base open, a dead or vanished one
  // lets it complete.
  if (EntitySoldier* b = nullptr; TryGetBoss(b)) return;
  CompleteBase();
}

// ---- the boss --------------------------------------------------------------------------------

void EnemyBase::InitBoss() {
  // A missing "Boss Settings" child is the normal case of a base without a boss. Only the points
  // are read here; the boss himself is created when the fight starts.
  SceneObject* settingsObject = Owner().Find("Boss Settings");
  if (settingsObject == nullptr) return;
  HasBossSettings = true;
  bossStartPoint = settingsObject->Find("Start Point");
  if (SceneObject* path = settingsObject->Find("Boss Path"))
    for (size_t i = 0; i < path->ChildCount(); ++i) bossPath.emplace_back(path->Child(i));
}

void EnemyBase::StartBossFighting() {
  ToolBox::Signals().Send(SignalBossFight{});
  auto* config = ToolBox::Get<Configs::ConfigMain>();
  const Configs::ConfigBosses* bosses = config ? config->ConfigBosses.Get() : nullptr;
  if (bosses == nullptr || bosses->Bosses.empty()) {
    logger.LogError("no boss configuration: the base completes without its boss");
    // Set even though nobody appeared, so that the boss is not started again and no wave follows.
    bossSpawned = true;
    CompleteBase();
    return;
  }
  bossConfig = bosses->FindBossByLevel(dataHelper ? dataHelper->CurrentLevel() : 0);
  if (bossConfig == nullptr) {
    // Keeps the draw within the list: with two bosses configured the index is 0 or 1, with five it
    // is 0 to 2.
    const int n = std::min(kRandomBossChoices, static_cast<int>(bosses->Bosses.size()));
    bossConfig = bosses->Bosses[static_cast<size_t>(Engine::Random::Range(0, n))].Get();
    logger.LogDebug("Random boss is " + (bossConfig ? bossConfig->Name : std::string("none")));
  }
  const Engine::Template* tmpl = bossConfig ? bossConfig->Template.Get() : nullptr;
  SceneObject* start = bossStartPoint.Get();
  bossSpawned = true;
  if (tmpl == nullptr || start == nullptr) {
    logger.LogError(tmpl == nullptr ? "the boss has no template" : "Boss Settings has no Start Point");
    CompleteBase();
    return;
  }
  SceneObject* object =
      Engine::Instantiate(*tmpl, start->GetTransform().Position(), Engine::Quaternion::Identity(), &Owner());
  EntitySoldier* s = object->GetComponent<EntitySoldier>();
  if (s == nullptr) {
    logger.LogError("the boss template has no soldier: the base completes without its boss");
    Engine::Destroy(object);
    CompleteBase();
    return;
  }
  // Stored before the steps below because WalkBossTo and UpdateAttackTargets reach the boss
  // through this member.
  boss = s;
  s->Init();
  s->BaseIndex = Index();
  // The factors apply to the base's current Attack and Health, so a difficulty change made before
  // the fight counts for the boss. One made later does not reach him.
  s->Attack = Attack * balance->BossAttackFactor;
  s->Health = s->CurrentHealth = Health * balance->BossHealthFactor;
  s->RemoveImmunity();
  // The fraction is cut off: a factor of 2.5 and an enemy reward of 15 give 37.
  s->EnemyReward = static_cast<int>(balance->BossRewardFactor * static_cast<float>(enemyReward));
  WalkBossTo(currentBossPosition);
  if (ControlGroup* squad = controlGroup.Get()) squad->FindEnemiesOnNearBase();
  UpdateAttackTargets();
}

void EnemyBase::WalkBossTo(int pathIndex) {
  EntitySoldier* s = boss.Get();
  if (s == nullptr || bossPath.empty()) return;
  auto* nav = s->Owner().GetComponent<Movement::NavigationFollowController>();
  if (nav == nullptr) return;
  // The index grows without being reset and wraps here: with three points the boss visits 0, 1, 2
  // and then 0 again. The test for an empty path above keeps the remainder from dividing by zero.
  SceneObject* point = bossPath[static_cast<size_t>(pathIndex) % bossPath.size()].Get();
  nav->SetFollowObject(point);
  nav->ManOnPoint = [this] { OnBossChangedPosition(); };
}

void EnemyBase::OnBossChangedPosition() {
  EntitySoldier* s = boss.Get();
  if (s == nullptr || s->Death) return;
  UpdateAttackTargets();
  // Each arrival takes a new number, so only the pause begun last may send the boss on; earlier
  // ones see a different number and stop.
  const unsigned generation = ++bossGeneration;
  // The whole-number range leaves out its upper bound, so the pause is 3 or 4 seconds. The boss
  // may die during it, which is why he is looked up again when it ends.
  Tools::StartTimer(*this, static_cast<float>(Engine::Random::Range(3, 5)), [this, generation] {
    if (generation != bossGeneration) return;
    if (EntitySoldier* b = nullptr; !TryGetBoss(b)) return;
    ++currentBossPosition;
    WalkBossTo(currentBossPosition);
  });
}

// ---- completing ------------------------------------------------------------------------------

bool EnemyBase::LevelRestarted() const { return dataHelper != nullptr && !dataHelper->IsLastOpenedLevel(); }

void EnemyBase::RemoveBarrier() {
  if (SceneObject* stopper = BaseStopper.Get()) stopper->SetActive(false);
}

void EnemyBase::HideShelters() {
  for (const auto& r : shelters)
    if (Entities::EntityShelter* s = r.Get()) s->Hide();
}

void EnemyBase::ShowDestroyedBuildings() {
  for (const auto& r : buildings)
    if (Entities::EntityBuilding* b = r.Get()) b->SetState(false);
}

void EnemyBase::CompleteBase() {
  // Completing pays rewards and sends signals, so it must happen once. Init must have run, since
  // the record is written below.
  if (Completed()) return;
  const bool restarted = LevelRestarted();
  if (dataHelper) Analytics::OnGameCompleteSublevel(dataHelper->NewContext(), restarted);
  RemoveBarrier();
  // Set before the question whether all bases are completed, here and in ExplosionFinish, so that
  // this base is counted in the answer.
  DataEnemyBase->Completed = true;
  HideShelters();
  // A new sublevel starts only while another base remains; after the last one there is none to
  // report.
  if (dataHelper && !dataHelper->LevelState().EnemyBasesAreCompleted())
    Analytics::OnGameStartSubLevel(dataHelper->NewContext(), restarted);
  if (explosionPoints.empty()) {
    // With no explosion points the finish waits half the death time, 1.5 s with the default of 3,
    // instead of following the chain of explosions.
    Tools::StartTimer(*this, (settings ? settings->DeathTime : 3.0f) * 0.5f, [this] { ExplosionFinish(); });
  } else {
    explosionCounter = 0;
    Explode();
  }
  ShowDestroyedBuildings();
  logger.LogDebug("Level Completed Time: ", static_cast<float>(Engine::Time::GameTime()) - enterTime);
  auto& bus = ToolBox::Signals();
  bus.Send(SignalBeginExplosions{});
  bus.Send(SignalSetImmunityCorvan{});
  bus.Send(SignalUIUpdateProgressBar{SimpleEnemyBase});
  bus.Send(SignalRetreat{false});
  bus.Send(SignalUIUpdateWavesProgress{-1, 0, 0, 0});
  if (!SimpleEnemyBase) bus.Send(Missions::SignalMissionEvent{Missions::MissionType::COMPLETE_ENEMY_BASES});
  if (dataHelper) dataHelper->Save();
}

void EnemyBase::Explode() {
  // Each call handles one point and schedules the next, so ExplosionFinish runs once, after the
  // last pause. A point that no longer exists shows no explosion but still takes its turn.
  if (explosionCounter >= static_cast<int>(explosionPoints.size())) {
    explosionCounter = 0;
    ExplosionFinish();
    return;
  }
  SceneObject* point = explosionPoints[static_cast<size_t>(explosionCounter)].Get();
  if (point && pool) pool->CreateExplosion(kExplosionTypes[Engine::Random::Range(0, 4)], point->GetTransform().Position());
  ++explosionCounter;
  const float maxWait = settings ? settings->MaxExplosionDealy : 0;
  // The factor keeps the pause below the configured maximum, and the test avoids drawing from an
  // empty range.
  const float wait = maxWait > 0 ? Engine::Random::Range(0.0f, maxWait * 0.999f) : 0;
  // One draw decides both the camera shake and the stronger haptic, so they come together, for
  // about half of the points. The shake lasts half as long again as the pause and so runs into the
  // next explosion.
  const bool shake = Tools::Chance(0.5f);
  if (shake)
    if (Engine::Camera* camera = Engine::Camera::Main())
      Engine::Tweens::ShakePosition(camera->GetTransform(), wait * 1.5f, 0.5f, 10, 90, true);
  if (SoundController* sound = soundController.Get())
    sound->PlayTaptic(shake ? Configs::TapticTypes::Hard : Configs::TapticTypes::Medium);
  // A wait of zero would run the next point inside this call: the chain is as long as the list.
  Tools::StartTimer(*this, wait, [this] { Explode(); });
}

void EnemyBase::ExplosionFinish() {
  auto& bus = ToolBox::Signals();
  // Exactly one of the two signals goes out, each with its own multiplier on the base's whole
  // reward. The fraction is cut off: 1.5 times 101 gives 151. Without dataHelper the base counts
  // as not the last.
  if (dataHelper && dataHelper->LevelState().EnemyBasesAreCompleted())
    bus.Send(SignalLevelComplete{static_cast<int32_t>(balance->MultiplierLevelReward * static_cast<float>(allEnemyReward))});
  else
    bus.Send(SignalEnemyBaseCompleted{Index(), static_cast<int32_t>(balance->MultiplierBaseReward * static_cast<float>(allEnemyReward)),
                                      SimpleEnemyBase});
  Tools::StartTimer(*this, kHealingZonesDelay, [] { ToolBox::Signals().Send(SignalShowHealingZones{}); });
}

// ---- difficulty ------------------------------------------------------------------------------

void EnemyBase::UpdateEnemiesDifficulty(float attackK, float healthK, bool reviveCondition) {
  if (DataEnemyBase == nullptr || balance == nullptr) return;
  // On a revive only the base the player is fighting for changes: with two bases completed that is
  // the one with index 2.
  if (reviveCondition && dataHelper && Index() != dataHelper->LevelState().NumberCompletedBasesOnLevel()) return;
  const int level = dataHelper ? dataHelper->MainLevelIndex() : 0;
  // Starts from the configured value each time, so factors do not build up: 10 with a factor of
  // 0.8 applied twice is 8, not 6.4. A later call also replaces the factors of an earlier one.
  Attack = balance->GetEnemyValAttack(Index(), level) * attackK;
  Health = balance->GetEnemyValHealth(Index(), level) * healthK;
  // Only the placed defenders change at once. Wave enemies already on the field keep their values,
  // and the next wave takes the new ones through ApplyStrength.
  UpdateStaticEnemies();
}

}  // namespace Corvans::Controllers
