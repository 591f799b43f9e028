#pragma once
// The owner of the game state for the length of a scene, and the only way the rest of the
// game reads and changes progress: it loads (migrating or creating) at scene start, saves at
// scene end, starts and advances levels, credits and debits both currencies (announcing each
// change on the bus) and answers the common questions about progress.
#include <cstdint>
#include <memory>
#include <string>

#include "core/registry/INeedDestroy.h"
#include "core/registry/INeedInitialization.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "state/analytics/CommonContext.h"
#include "state/data/DataGameState3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {
class BossCharacterConfig;
class ConfigBalance;
class ConfigCommonLevels;
class ConfigMain;
class GameSettings;
}  // namespace Corvans::Configs

namespace Corvans::Data::Items {
class ItemBaseImprovement;
}

namespace Corvans::Controllers {

class DataHelper : public Engine::Asset,
                   public Plovex::Common::INeedInitialization,
                   public Plovex::Common::INeedDestroy {
 public:
  static void Describe(Engine::TypeBuilder<DataHelper>& t);

  // Life cycle.
  void Initialize() override;
  void OnDestroy() override { Save(); }
  void Save();
  // The once-per-launch repair of the save.
  void FixAndUpgradeDataBase();

  Data::DataGameState3& GameState() { return *gameState; }
  const Data::DataGameState3& GameState() const { return *gameState; }
  void SetGameState(std::unique_ptr<Data::DataGameState3> state);
  bool HasGameState() const { return gameState != nullptr; }

  // Level progress.
  int CurrentLevel() const { return gameState->CurrentLevel; }
  bool TutorialLevel() const { return CurrentLevel() == 0; }
  bool IsLastOpenedLevel() const;
  bool IsLevelRestarted() const { return !IsLastOpenedLevel(); }
  bool CurrentLevelCompleted() const;
  bool CurrentLevelStarted() const { return gameState->LevelState.LevelIndex == CurrentLevel(); }
  int CompletedLevels() const;
  bool LevelsAreCompleted() const;
  std::vector<Data::DataLevelPointState>& Levels() { return gameState->Levels; }
  Data::DataLevelState& LevelState() { return gameState->LevelState; }
  Data::DataTutorialState& TutorialState() { return gameState->TutorialState; }
  int MainLevelIndex() const;
  int AllCompletedBases() const;
  void StartLevel();
  void TryIncrementLevel(bool completed);

  // Squad values.
  int Number() const { return gameState->LevelState.LevelNumber + 1; }
  float Attack() const;
  float Health() const;
  bool HasUpgrade() const;
  Data::DataCorvanState* FindCorvanStateBy(int id);
  bool TryFindCorvanStateBy(int id, Data::DataCorvanState*& state);
  float GetAbilityImpact(Configs::AbilityType type) const;
  bool GetAbilityImpactChance(Configs::AbilityType type) const;
  // The first owned base improvement, in buying order, that shortens the cool-down of the
  // ability; false (and null) when none is owned or the build has no home base.
  bool TryFindAbilityBaseImprovement(Configs::AbilityType abilityType,
                                     const Data::Items::ItemBaseImprovement*& improvement) const;

  // Currencies.
  void AddMoney(int64_t value, const std::string& type);
  void AddHard(int64_t value, const std::string& item);
  bool BuySoft(int64_t price);
  bool BuyHard(int64_t price);
  void SendEnemyRewardAnalytics();

  // Other queries.
  bool NeedToReward() const;
  bool HasSkins() const { return gameState->SkinsState.SkinStates.size() > 1; }
  bool IsShowUpgradeBaseNotification() const;
  // The next boss of the series when it is the current level's boss: the boss at
  // BossesState.CurrentBoss of ConfigMain.ConfigBosses, if that index is in the list and the
  // boss's Level is CurrentLevel.
  bool TryGetCurrentBoss(const Configs::BossCharacterConfig*& boss) const;
  // A new analytics context filled from the game state (CommonContext::FullUpdate).
  CommonContext NewContext() const;

 private:
  const Configs::ConfigCommonLevels& ActiveLevels() const;
  const Configs::ConfigBalance& ActiveBalance() const;
  // AppClosedDateTime to now: every save carries the time it was made.
  void Stamp();

  Configs::GameSettings* gameSettings = nullptr;
  Configs::ConfigMain* configMain = nullptr;
  // Points into `owned`, or at the initial record of the scene's configuration copy.
  Data::DataGameState3* gameState = nullptr;
  std::unique_ptr<Data::DataGameState3> owned;
  Plovex::Common::PlovexLogger logger{"DataHelper", true};
};

}  // namespace Corvans::Controllers
