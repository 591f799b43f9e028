#pragma once
// Signals: enemy bases and level progress.
#include <cstdint>

namespace Corvans {

struct SignalEnterEnemyBase {
  bool BaseCompleted = false;  // whether that base is already completed
};

struct SignalLeaveEnemyBase {
  bool BaseCompleted = false;
};

struct SignalEnterUpgradesZone {};
struct SignalLeaveUpgradesZone {};

struct SignalEnemyBaseCompleted {
  int32_t BaseIndex = 0;
  int32_t Reward = 0;  // ConfigBalance.MultiplierBaseReward x the base's enemy rewards, truncated
  bool SimpleBase = false;
};

struct SignalBonusEnemyBaseCompleted {
  int32_t BaseIndex = 0;
};

struct SignalTrainingBaseCompleted {
  int32_t BaseIndex = 0;
};

struct SignalLevelComplete {
  int32_t Reward = 0;
};

struct SignalBossFight {};

struct SignalUIUpdateProgressBar {
  bool SimpleBaseCaptured = false;
};

struct SignalUIUpdateWavesProgress {
  int32_t WavesCount = 0;  // number of waves; -1 hides the waves display
  int32_t CurrentWavesCount = 0;
  int32_t EnemiesOnWave = 0;
  int32_t EnemiesLeft = 0;
};

struct SignalShowEnemyBaseStats {
  int32_t TotalBuildings = 0;
  int32_t AliveBuildings = 0;
  int32_t TotalSoldiers = 0;
  int32_t AliveSoldiers = 0;
};

struct SignalHideEnemyBaseStats {};
struct SignalDecreaseEnemyDifficulty {};

}  // namespace Corvans
