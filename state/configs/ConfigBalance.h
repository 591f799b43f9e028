#pragma once
// One balance of the game: the tuning numbers and the formulas that turn them into prices,
// rewards and strengths. Arithmetic is 32-bit float with truncation toward zero; see FloatMath.h.
#include <cstdint>
#include <vector>

#include "engine/data/Asset.h"
#include "state/configs/ConfigBalanceHard.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigBalance : public Engine::Asset {
 public:
  // Named as its type, as the authored files name it.
  Engine::AssetRef<::Corvans::Configs::ConfigBalanceHard> ConfigBalanceHard;
  float MultiplierBaseReward = 0;
  float MultiplierLevelReward = 0;
  int32_t TutorialLevelReward = 0;
  int32_t UpgradeToNewBalanceMaxMoney = 0;
  float LevelPricesScale = 0;
  float BaseSoldierRecoveryPrice = 0;
  int64_t BasePriceNumber = 0;
  float PriceStepNumber = 0;
  int64_t BasePriceAttack = 0;
  float PriceStepAttack = 0;
  int64_t BasePriceHealth = 0;
  float PriceStepHealth = 0;
  float BaseUpgradeRewardScale = 2;
  float BaseUpgradeBaseIncome = 0.2f;
  float BaseUpgradeStarFactor = 0.125f;
  int32_t BaseUpgradeMaxCollectSeconds = 7200;
  int32_t BaseIdleFirstTimeMoney = 100;
  float BaseIncomeIndicatorCap = 0.3f;
  int32_t MaxRank = 0;
  int32_t KillsToGrowUp = 0;
  float ReloadTimeLevelBoost = 0;
  float AttackLevelBoost = 0;
  float BaseValAttack = 0;
  float StepAttack = 0;
  float CritFactor = 1.25f;
  float BaseValHealth = 0;
  float StepHealth = 0;
  float ShelterHealthPercent = 0.5f;
  float LevelRewardScale = 0;
  float DifficultyK = 0;
  int64_t EnemyDeathBaseReward = 0;
  float EnemyDeathStepReward = 0;
  float EnemyBaseValAttack = 0;
  float EnemyStepAttack = 0;
  float EnemyBaseValHealth = 0;
  float EnemyStepHealth = 0;
  float BossAttackFactor = 2;
  float BossHealthFactor = 5;
  float BossRewardFactor = 10;
  int32_t BonusLevelTimePerBase = 0;
  float BonusLevelEnemyHealth = 0;
  float BonusLevelBuildinHealth = 0;
  float BonusLevelHelicopterAttack = 0;
  float NightLevelRewardFactor = 3;
  float HelicopterLevelRewardFactor = 0;
  int32_t TutotorialAimReward = 10;
  int64_t DailyMissionsBaseReward = 0;
  int32_t MinutesForMissionsOpen = 0;
  std::vector<int64_t> MissionCoinRewards;
  float HealthAfterRevive = 0.7f;
  float HealthAfterUpgrade = 0.7f;
  float AttackAfterUpgrade = 0.7f;
  float BonusMoneyMultiplier = 0;

  static void Describe(Engine::TypeBuilder<ConfigBalance>& t);

  static float ScaleCoefficient(float scale, int level);
  float GetMoneyMultiplier() const { return BonusMoneyMultiplier; }
  int GetRank(int killsCount) const;
  float GetAttackFactor(int rank) const;
  // A uniform draw between s - b*s and e - b*e (both included), b the rank's reduction.
  float GetReloadTime(int rank, float defaultStart, float defaultEnd) const;
  // A kill's reward; with `randomMultiplier` its multiplier is drawn from
  // kDeathRewardMultipliers by kDeathRewardWeights, else it is 1.
  int64_t GetEnemyDeathReward(int baseLevel, int level, bool randomMultiplier) const;
  // The same formula for a given multiplier k.
  int64_t EnemyDeathReward(int baseLevel, int level, int k) const;
  static constexpr int kDeathRewardMultipliers[] = {1, 2, 3};
  static constexpr float kDeathRewardWeights[] = {0.5f, 0.3f, 0.2f};
  int64_t GetDailyMissionsReward(int level) const;
  int32_t GetPriceNumber(int upgradeLevel, int level) const;
  int32_t GetPriceAttack(int upgradeLevel, int level) const;
  int32_t GetPriceHealth(int upgradeLevel, int level) const;
  int64_t GetPriceRecovery(int deathSoldiers, int level) const;
  float GetValAttack(int upgradeLevel) const { return BaseValAttack + StepAttack * static_cast<float>(upgradeLevel); }
  float GetValHealth(int upgradeLevel) const { return BaseValHealth + StepHealth * static_cast<float>(upgradeLevel); }
  // Both in hundredths, for the upgrades dialog.
  int32_t GetValAttackIncrement(int level, int32_t& curValue) const;
  int32_t GetValHealthIncrement(int level, int32_t& curValue) const;
  float GetEnemyValAttack(int baseIndex, int level) const;
  float GetEnemyValHealth(int baseIndex, int level) const;
  double TotalBaseIncome(int spentStars) const;
  double MaxCollectedMoney(int spentStars) const;
  // `now` and `lastTime` in local epoch seconds.
  double CalculateBaseIncome(int64_t lastTime, double totalBaseIncome, int64_t now) const;
  double CalculateBaseIncome(int64_t lastTime, double totalBaseIncome) const;
  double UpgradeBaseIncrease(int spendStars, int starsPrice) const;

 private:
  int32_t Price(int64_t basePrice, float step, int upgradeLevel, int level) const;
  static int32_t Increment(float base, float step, int level, int32_t& curValue);
};

}  // namespace Corvans::Configs
