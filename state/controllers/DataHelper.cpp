/*
 * Holds one game-state record behind a raw pointer and does the loading, repair, level progress,
 * balance lookups and currency changes on it. Initialize has to run first: it fetches both
 * configurations and sets gameState, which the progress and currency methods dereference without a
 * check. FixAndUpgradeDataBase then brings the record into a consistent shape, StartLevel and
 * TryIncrementLevel move through the levels, and Save stamps and writes the result. Changes made
 * in between stay in memory until Save runs.
 */
#include "state/controllers/DataHelper.h"

#include "core/persistence/ToolSaver.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMoney.h"
#include "core/tools/DateTimeHelper.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "state/analytics/AnalyticsHooks.h"
#include "state/configs/ConfigBosses.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/helpers/AppInfo.h"
#include "state/save/GameStateStore.h"

namespace Corvans::Controllers {

using Plovex::Common::ToolBox;

void DataHelper::Describe(Engine::TypeBuilder<DataHelper>&) {}

const Configs::ConfigCommonLevels& DataHelper::ActiveLevels() const { return configMain->Levels(); }
const Configs::ConfigBalance& DataHelper::ActiveBalance() const { return configMain->Balance(); }

// Takes ownership and frees the record owned before, so references into that older record dangle
// after the call. Passing null makes HasGameState() false.
void DataHelper::SetGameState(std::unique_ptr<Data::DataGameState3> state) {
  owned = std::move(state);
  gameState = owned.get();
}

void DataHelper::Initialize() {
  gameSettings = ToolBox::Get<Configs::GameSettings>();
  configMain = ToolBox::Get<Configs::ConfigMain>();
  if (gameSettings == nullptr || configMain == nullptr)
    throw std::runtime_error("DataHelper needs GameSettings and ConfigMain registered before it");
  Data::GameStateStore store(gameSettings->PathSaves);
  Data::GameStateStore::Result loaded = store.Read(ActiveLevels());
  // A converted or new record is saved at once, in place of what the disk held.
  bool replaces = loaded.converted || !loaded.state;
  if (loaded.state) {
    SetGameState(std::move(loaded.state));
  } else {
    // A new game starts from the configuration's own initial record.
    owned.reset();
    // Here gameState points into the configuration and owned stays empty, so play changes that
    // record in place and it must outlive its use by the helper.
    gameState = &configMain->InitState(gameSettings->DebugGameState);
  }
  // A record loaded without conversion keeps its stored AppClosedDateTime, the time of the last
  // save. Only a replacing record is stamped, and before Settle so that the written copy carries
  // the time.
  if (replaces) Stamp();
  // A build that never saves changes nothing on disk, not even the files it could not read.
  if (gameSettings->IsSaveGame) store.Settle(loaded, replaces ? gameState : nullptr);
}

void DataHelper::Stamp() { gameState->AppClosedDateTime = Helpers::DateTimeHelper::CurrentTimeSeconds(); }

// The null check lets OnDestroy run on a helper that never got a state. With IsSaveGame off the
// record is still stamped, but not written.
void DataHelper::Save() {
  if (gameState == nullptr) return;
  Stamp();
  if (gameSettings != nullptr && gameSettings->IsSaveGame)
    Plovex::Common::ToolSaver::Instance().SaveToJson(gameSettings->PathSaves, *gameState);
}

void DataHelper::FixAndUpgradeDataBase() {
  logger.LogDebug("FixAndUpgradeDataBase");
  // The stored version is read before LoadAndUpdate runs, so that the version check below compares
  // against the earlier launch.
  std::shared_ptr<Helpers::AppInfo> previous = Helpers::AppInfo::Load();
  if (previous) logger.LogDebug("old version ", previous->AppVersion);
  std::shared_ptr<Helpers::AppInfo> current = Helpers::AppInfo::LoadAndUpdate();
  logger.LogDebug("current version ", current->AppVersion);
  Data::DataGameState3& s = *gameState;
  bool needSave = false;
  // Without a previous version record the cap is skipped. With a cap of 3000, a last number of 29
  // and Money of 5000, Money becomes 3000; a last number of 30 leaves it at 5000.
  if (previous && previous->AppVersionLastNumber() < 30) {
    logger.LogDebug("fix money for old game version (< 1.30)");
    int64_t cap = ActiveBalance().UpgradeToNewBalanceMaxMoney;
    if (s.Money > cap) {
      s.Money = cap;
      needSave = true;
    }
  }
  // A level with all its bases taken has nothing left to play, so its upgrades, abilities and
  // squad are dropped with it.
  if (s.LevelState.EnemyBasesAreCompleted()) {
    logger.LogDebug("fix current level state");
    s.LevelState.ResetLevelState();
    needSave = true;
  }
  if (s.Levels.empty()) {
    // No opened level would leave the current level at -1; the tutorial level is always open.
    s.Levels.push_back(Data::DataLevelPointState{false});
    needSave = true;
  }
  // Play resumes at the last opened level: three entries give index 2. The value is derived again
  // on each run, so a change here does not by itself ask for a save.
  s.CurrentLevel = static_cast<int>(s.Levels.size()) - 1;
  // This happens when the save has more opened levels than the configuration: 11 entries against a
  // count of 10 give index 10, which falls back to 1. The entries themselves are kept.
  if (s.CurrentLevel >= ActiveLevels().Count()) {
    s.CurrentLevel = 1;
    needSave = true;
  }
  // An empty list gets skin 0 as its single entry and as the current skin, with progress aimed at
  // index 1. HasSkins() stays false until a second entry is added.
  if (s.SkinsState.SkinStates.empty()) {
    Data::DataSkinsState skins;
    skins.SkinStates.push_back(Data::DataSkinState{0, true});
    skins.CurrentSkinId = 0;
    skins.CurrentProgressSkinIndex = 1;
    skins.CurrentProgressSkinSteps = 0;
    s.SkinsState = skins;
    needSave = true;
  }
  if (needSave) Save();
}

bool DataHelper::IsLastOpenedLevel() const {
  return static_cast<int>(gameState->Levels.size()) == CurrentLevel() + 1;
}

// An index outside the opened levels counts as not completed.
bool DataHelper::CurrentLevelCompleted() const {
  int i = CurrentLevel();
  return i >= 0 && i < static_cast<int>(gameState->Levels.size()) && gameState->Levels[static_cast<size_t>(i)].Completed;
}

int DataHelper::CompletedLevels() const {
  int n = 0;
  for (const auto& l : gameState->Levels)
    if (l.Completed) ++n;
  return n;
}

// The sizes are compared first because Levels holds just the opened levels; all of them may be
// completed while others are still to be opened.
bool DataHelper::LevelsAreCompleted() const {
  if (static_cast<int>(gameState->Levels.size()) != ActiveLevels().Count()) return false;
  for (const auto& l : gameState->Levels)
    if (!l.Completed) return false;
  return true;
}

int DataHelper::MainLevelIndex() const {
  int current = CurrentLevel();
  // Answered without the level order, whose lookup logs when no remote configuration is registered.
  if (current <= 0) return current == 0 ? 1 : -1;
  return ActiveLevels().MainLevelIndex(current);
}

// Counting starts at 1, which leaves out the tutorial level. A completed normal level adds 3 and
// the unfinished current one adds its bases taken so far: levels 1 and 2 completed plus one base
// on level 3 give 3 + 3 + 1 = 7.
int DataHelper::AllCompletedBases() const {
  const Configs::ConfigCommonLevels& levels = ActiveLevels();
  int sum = 0;
  for (int i = 1; i < static_cast<int>(gameState->Levels.size()); ++i) {
    const auto* l = levels.At(i);
    if (l == nullptr || !l->IsNormal()) continue;
    if (gameState->Levels[static_cast<size_t>(i)].Completed) sum += 3;
    else if (i == CurrentLevel()) sum += gameState->LevelState.NumberCompletedBasesOnLevel();
  }
  return sum;
}

void DataHelper::StartLevel() {
  logger.LogDebug("StartLevel LevelIndex: ", CurrentLevel(), " OldMainIndex: ", MainLevelIndex());
  Data::DataLevelState& level = gameState->LevelState;
  // State left from another level is cleared, while re-entering the same level keeps its upgrades
  // and bases. LevelIndex is set afterwards because the reset zeroes it.
  if (level.LevelIndex != CurrentLevel()) level.ResetLevelState();
  level.LevelIndex = CurrentLevel();
}

// Completed is never taken back by a later failed run. With 3 opened levels out of 10, leaving
// index 2 opens a fourth and moves to index 3, whatever `completed` says; leaving a replayed index
// 0 returns to index 2.
void DataHelper::TryIncrementLevel(bool completed) {
  Data::DataGameState3& s = *gameState;
  int current = s.CurrentLevel;
  if (current >= 0 && current < static_cast<int>(s.Levels.size())) {
    auto& point = s.Levels[static_cast<size_t>(current)];
    point.Completed = point.Completed || completed;
  }
  s.LevelState.ResetLevelState();
  if (IsLastOpenedLevel() && ActiveLevels().Count() > static_cast<int>(s.Levels.size())) {
    s.CurrentLevel += 1;
    s.Levels.push_back(Data::DataLevelPointState{false});
  } else {
    s.CurrentLevel = static_cast<int>(s.Levels.size()) - 1;
  }
}

float DataHelper::Attack() const { return ActiveBalance().GetValAttack(gameState->LevelState.LevelAttack); }
float DataHelper::Health() const { return ActiveBalance().GetValHealth(gameState->LevelState.LevelHealth); }

// One affordable upgrade is enough. The squad number counts only while LevelNumber is 13 or lower;
// attack and health have no such limit here.
bool DataHelper::HasUpgrade() const {
  const Configs::ConfigBalance& b = ActiveBalance();
  const Data::DataLevelState& l = gameState->LevelState;
  int64_t money = gameState->Money;
  int level = CurrentLevel();
  return (money >= b.GetPriceNumber(l.LevelNumber, level) && l.LevelNumber <= 13) ||
         money >= b.GetPriceAttack(l.LevelAttack, level) || money >= b.GetPriceHealth(l.LevelHealth, level);
}

// The pointer leads into the CorvanStates vector, so it must not be kept across a reset or an
// added entry.
Data::DataCorvanState* DataHelper::FindCorvanStateBy(int id) {
  for (auto& c : gameState->LevelState.CorvanStates)
    if (c.SoldierId == id) return &c;
  return nullptr;
}

bool DataHelper::TryFindCorvanStateBy(int id, Data::DataCorvanState*& state) {
  state = FindCorvanStateBy(id);
  return state != nullptr;
}

// 1.0 is the neutral factor, returned when the ability is not owned or no bonus items are
// configured.
float DataHelper::GetAbilityImpact(Configs::AbilityType type) const {
  const Data::Items::AbilityLevel* ability = gameState->LevelState.FindAbility(type);
  if (ability == nullptr || !configMain->BonusItems) return 1.0f;
  return configMain->BonusItems->GetAbilityImpact(*ability);
}

bool DataHelper::GetAbilityImpactChance(Configs::AbilityType type) const {
  // The part above the neutral factor is the probability: an impact of 1.25 passes 0.25, and an
  // ability not owned passes 0.
  return Plovex::Common::Tools::Chance(GetAbilityImpact(type) - 1.0f);
}

bool DataHelper::TryFindAbilityBaseImprovement(Configs::AbilityType abilityType,
                                               const Data::Items::ItemBaseImprovement*& improvement) const {
  improvement = configMain != nullptr && configMain->BaseImprovements
                    ? configMain->BaseImprovements->FindAbilityImprovement(gameState->BaseImprovementsIndexes,
                                                                           abilityType)
                    : nullptr;
  return improvement != nullptr;
}

// The balance changes before the signal, so listeners can read the new value. Enemy rewards are
// summed in LastEnemyReward instead of being reported one by one; SendEnemyRewardAnalytics reports
// the total.
void DataHelper::AddMoney(int64_t value, const std::string& type) {
  gameState->Money += value;
  ToolBox::Signals().Send(SignalAddMoney{value});
  if (type == "enemy_reward") gameState->LastEnemyReward += value;
  else AnalyticsHooks::ReportIncreaseCurrency(NewContext(), value, Data::PriceType::SOFT, type);
}

void DataHelper::AddHard(int64_t value, const std::string& item) {
  gameState->HardCurrency += static_cast<int>(value);
  ToolBox::Signals().Send(SignalAddHardCurrency{value});
  AnalyticsHooks::ReportIncreaseCurrency(NewContext(), value, Data::PriceType::HARD, item);
}

// A price equal to the balance is accepted. On failure the balance is untouched, so the caller
// must check the result before handing anything over.
bool DataHelper::BuySoft(int64_t price) {
  if (gameState->Money >= price) {
    gameState->Money -= price;
    return true;
  }
  logger.LogError("Not enough money - cur: " + std::to_string(gameState->Money) + " price: " + std::to_string(price));
  return false;
}

bool DataHelper::BuyHard(int64_t price) {
  if (gameState->HardCurrency < price) {
    logger.LogError("Not enough Hard Currency");
    return false;
  }
  gameState->HardCurrency -= static_cast<int>(price);
  // Spending uses the same signal as a credit with the sign turned: a price of 50 sends -50.
  ToolBox::Signals().Send(SignalAddHardCurrency{-price});
  return true;
}

void DataHelper::SendEnemyRewardAnalytics() {
  if (gameState->LastEnemyReward == 0) return;
  AnalyticsHooks::ReportIncreaseCurrency(NewContext(), gameState->LastEnemyReward, Data::PriceType::SOFT, "enemy_reward");
  // Clearing the sum keeps a second call from reporting the same rewards again.
  gameState->LastEnemyReward = 0;
}

bool DataHelper::NeedToReward() const {
  const auto& m = gameState->MissionsState;
  if (m.Rewarded) return false;
  for (const auto& s : m.States)
    if (!s.Complete || !s.Rewarded) return false;
  return true;
}

bool DataHelper::IsShowUpgradeBaseNotification() const {
  return Helpers::DateTimeHelper::CurrentTimeSeconds() - gameState->LastTimeMoneyCollect >=
         ActiveBalance().BaseUpgradeMaxCollectSeconds;
}

// The output is cleared first and set only on success. With three bosses in the list, a
// CurrentBoss of 3 is past the end and gives false.
bool DataHelper::TryGetCurrentBoss(const Configs::BossCharacterConfig*& boss) const {
  boss = nullptr;
  const Configs::ConfigBosses* bosses = configMain != nullptr ? configMain->ConfigBosses.Get() : nullptr;
  if (bosses == nullptr) return false;
  const int index = gameState->BossesState.CurrentBoss;
  if (index < 0 || index >= static_cast<int>(bosses->Bosses.size())) return false;
  const Configs::BossCharacterConfig* next = bosses->Bosses[static_cast<size_t>(index)].Get();
  if (next == nullptr || next->Level != CurrentLevel()) return false;
  boss = next;
  return true;
}

CommonContext DataHelper::NewContext() const {
  CommonContext ctx;
  ctx.FullUpdate(*this);
  return ctx;
}

}  // namespace Corvans::Controllers
