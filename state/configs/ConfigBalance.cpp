/*
 * Turns the authored tuning numbers into prices, rewards, strengths and idle income. Prices and
 * rewards share one pattern: a linear step for the upgrade or base, then an exponential scale for
 * the level, with truncation to whole numbers on the way. The formulas keep no state between
 * calls; they read the fields that Describe exposes to authored data. Since the truncations and
 * the float grouping decide the final digits, reordering the arithmetic can change amounts the
 * player sees.
 */
#include "state/configs/ConfigBalance.h"

#include <algorithm>
#include <iterator>

#include "core/tools/DateTimeHelper.h"
#include "core/tools/Tools.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "state/configs/FloatMath.h"

namespace Corvans::Configs {

// The strings are the keys used in authored data and match the member spellings exactly. Renaming
// one means changing the data that uses it as well.
void ConfigBalance::Describe(Engine::TypeBuilder<ConfigBalance>& t) {
  using B = ConfigBalance;
  t.Field("ConfigBalanceHard", &B::ConfigBalanceHard)
      .Field("MultiplierBaseReward", &B::MultiplierBaseReward)
      .Field("MultiplierLevelReward", &B::MultiplierLevelReward)
      .Field("TutorialLevelReward", &B::TutorialLevelReward)
      .Field("UpgradeToNewBalanceMaxMoney", &B::UpgradeToNewBalanceMaxMoney)
      .Field("LevelPricesScale", &B::LevelPricesScale)
      .Field("BaseSoldierRecoveryPrice", &B::BaseSoldierRecoveryPrice)
      .Field("BasePriceNumber", &B::BasePriceNumber)
      .Field("PriceStepNumber", &B::PriceStepNumber)
      .Field("BasePriceAttack", &B::BasePriceAttack)
      .Field("PriceStepAttack", &B::PriceStepAttack)
      .Field("BasePriceHealth", &B::BasePriceHealth)
      .Field("PriceStepHealth", &B::PriceStepHealth)
      .Field("BaseUpgradeRewardScale", &B::BaseUpgradeRewardScale)
      .Field("BaseUpgradeBaseIncome", &B::BaseUpgradeBaseIncome)
      .Field("BaseUpgradeStarFactor", &B::BaseUpgradeStarFactor)
      .Field("BaseUpgradeMaxCollectSeconds", &B::BaseUpgradeMaxCollectSeconds)
      .Field("BaseIdleFirstTimeMoney", &B::BaseIdleFirstTimeMoney)
      .Field("BaseIncomeIndicatorCap", &B::BaseIncomeIndicatorCap)
      .Field("MaxRank", &B::MaxRank)
      .Field("KillsToGrowUp", &B::KillsToGrowUp)
      .Field("ReloadTimeLevelBoost", &B::ReloadTimeLevelBoost)
      .Field("AttackLevelBoost", &B::AttackLevelBoost)
      .Field("BaseValAttack", &B::BaseValAttack)
      .Field("StepAttack", &B::StepAttack)
      .Field("CritFactor", &B::CritFactor)
      .Field("BaseValHealth", &B::BaseValHealth)
      .Field("StepHealth", &B::StepHealth)
      .Field("ShelterHealthPercent", &B::ShelterHealthPercent)
      .Field("LevelRewardScale", &B::LevelRewardScale)
      .Field("DifficultyK", &B::DifficultyK)
      .Field("EnemyDeathBaseReward", &B::EnemyDeathBaseReward)
      .Field("EnemyDeathStepReward", &B::EnemyDeathStepReward)
      .Field("EnemyBaseValAttack", &B::EnemyBaseValAttack)
      .Field("EnemyStepAttack", &B::EnemyStepAttack)
      .Field("EnemyBaseValHealth", &B::EnemyBaseValHealth)
      .Field("EnemyStepHealth", &B::EnemyStepHealth)
      .Field("BossAttackFactor", &B::BossAttackFactor)
      .Field("BossHealthFactor", &B::BossHealthFactor)
      .Field("BossRewardFactor", &B::BossRewardFactor)
      .Field("BonusLevelTimePerBase", &B::BonusLevelTimePerBase)
      .Field("BonusLevelEnemyHealth", &B::BonusLevelEnemyHealth)
      .Field("BonusLevelBuildinHealth", &B::BonusLevelBuildinHealth)
      .Field("BonusLevelHelicopterAttack", &B::BonusLevelHelicopterAttack)
      .Field("NightLevelRewardFactor", &B::NightLevelRewardFactor)
      .Field("HelicopterLevelRewardFactor", &B::HelicopterLevelRewardFactor)
      .Field("TutotorialAimReward", &B::TutotorialAimReward)
      .Field("DailyMissionsBaseReward", &B::DailyMissionsBaseReward)
      .Field("MinutesForMissionsOpen", &B::MinutesForMissionsOpen)
      .Field("MissionCoinRewards", &B::MissionCoinRewards)
      .Field("HealthAfterRevive", &B::HealthAfterRevive)
      .Field("HealthAfterUpgrade", &B::HealthAfterUpgrade)
      .Field("AttackAfterUpgrade", &B::AttackAfterUpgrade)
      .Field("BonusMoneyMultiplier", &B::BonusMoneyMultiplier);
}

// Level is the exponent, so level 0 leaves an amount unscaled and a scale of 1.5 gives 2.25 at
// level 2. A scale left at 0 turns amounts at positive levels into 0.
float ConfigBalance::ScaleCoefficient(float scale, int level) { return PowF(scale, static_cast<float>(level)); }

int ConfigBalance::GetRank(int killsCount) const {
  // No kills-per-rank authored means no ranks (a division by zero otherwise).
  if (KillsToGrowUp <= 0) return 0;
  // Only full steps count: with KillsToGrowUp at 10, 25 kills give 2.5, which truncates to rank 2.
  int rank = TruncToInt32(static_cast<float>(killsCount) / static_cast<float>(KillsToGrowUp));
  // The inner max keeps the upper bound from falling below 0, because std::clamp requires ordered
  // bounds. A MaxRank of 0 holds everyone at rank 0.
  return std::clamp(rank, 0, std::max(0, MaxRank));
}

float ConfigBalance::GetAttackFactor(int rank) const { return AttackLevelBoost * static_cast<float>(rank) + 1.0f; }

float ConfigBalance::GetReloadTime(int rank, float defaultStart, float defaultEnd) const {
  // b is the fraction of time removed. A boost of 0.05 at rank 2 gives 0.1, so a range of 2 to 3
  // becomes 1.8 to 2.7; boost times rank has to stay below 1 for the times to remain positive.
  float b = ReloadTimeLevelBoost * static_cast<float>(rank);
  return Engine::Random::Range(defaultStart - b * defaultStart, defaultEnd - b * defaultEnd);
}

int64_t ConfigBalance::GetEnemyDeathReward(int baseLevel, int level, bool randomMultiplier) const {
  int k = 1;
  if (randomMultiplier) {
    // Built on the first random draw and reused afterwards. Multiplier and weight are paired by
    // position, so both arrays must keep the same length and order.
    static const std::vector<int> multipliers(std::begin(kDeathRewardMultipliers), std::end(kDeathRewardMultipliers));
    static const std::vector<float> weights(std::begin(kDeathRewardWeights), std::end(kDeathRewardWeights));
    k = Plovex::Common::Tools::RandomItemByWeights(multipliers, weights);
  }
  return EnemyDeathReward(baseLevel, level, k);
}

int64_t ConfigBalance::EnemyDeathReward(int baseLevel, int level, int k) const {
  // The base's step is applied and truncated first: a base reward of 10, a step of 0.25 and
  // baseLevel 3 give 17.5, hence 17. With k = 2, a level scale of 1.5 at level 1 and a money
  // multiplier of 1, the result is 51.
  int64_t b = TruncToInt64((EnemyDeathStepReward * static_cast<float>(baseLevel) + 1.0f) *
                           static_cast<float>(EnemyDeathBaseReward));
  // k multiplies before the level's scale truncates.
  float kb = static_cast<float>(k) * static_cast<float>(b);
  // BonusMoneyMultiplier is a plain factor, so its default of 0 makes the reward 0 until a value
  // is set.
  return TruncToInt64((ScaleCoefficient(LevelRewardScale, level) * kb) * GetMoneyMultiplier());
}

int64_t ConfigBalance::GetDailyMissionsReward(int level) const {
  return TruncToInt64((ScaleCoefficient(LevelRewardScale, level) * static_cast<float>(DailyMissionsBaseReward)) *
                      GetMoneyMultiplier());
}

int32_t ConfigBalance::Price(int64_t basePrice, float step, int upgradeLevel, int level) const {
  // Truncating before the level scale is part of the price. A base of 25 with step 0.5 at upgrade
  // level 1 gives 37, and a scale of 2 at level 1 makes that 74, where a single truncation at the
  // end would give 75.
  int64_t p = TruncToInt64((step * static_cast<float>(upgradeLevel) + 1.0f) * static_cast<float>(basePrice));
  return TruncToInt32(ScaleCoefficient(LevelPricesScale, level) * static_cast<float>(p));
}

int32_t ConfigBalance::GetPriceNumber(int upgradeLevel, int level) const {
  return Price(BasePriceNumber, PriceStepNumber, upgradeLevel, level);
}
int32_t ConfigBalance::GetPriceAttack(int upgradeLevel, int level) const {
  return Price(BasePriceAttack, PriceStepAttack, upgradeLevel, level);
}
int32_t ConfigBalance::GetPriceHealth(int upgradeLevel, int level) const {
  return Price(BasePriceHealth, PriceStepHealth, upgradeLevel, level);
}

int64_t ConfigBalance::GetPriceRecovery(int deathSoldiers, int level) const {
  // Unlike Price, this truncates once, after the level scale, so fractions of the per-soldier
  // price still count. No dead soldiers cost 0.
  return TruncToInt64((BaseSoldierRecoveryPrice * static_cast<float>(deathSoldiers)) *
                      ScaleCoefficient(LevelPricesScale, level));
}

int32_t ConfigBalance::Increment(float base, float step, int level, int32_t& curValue) {
  // Both values are truncated to hundredths before subtracting, so the current value plus the
  // increment equals the next value as displayed. A base of 1 with step 0.125 at level 1 gives 112
  // now, 125 next and an increment of 13.
  curValue = TruncToInt32((base + step * static_cast<float>(level)) * 100.0f);
  return TruncToInt32((base + step * static_cast<float>(level + 1)) * 100.0f) - curValue;
}

int32_t ConfigBalance::GetValAttackIncrement(int level, int32_t& curValue) const {
  return Increment(BaseValAttack, StepAttack, level, curValue);
}
int32_t ConfigBalance::GetValHealthIncrement(int level, int32_t& curValue) const {
  return Increment(BaseValHealth, StepHealth, level, curValue);
}

float ConfigBalance::GetEnemyValAttack(int baseIndex, int level) const {
  // The base index adds and the level multiplies. A base value of 10, step 2 and index 3 give 16;
  // DifficultyK 0.5 at level 2 doubles that to 32. Level 0 applies no difficulty.
  return (EnemyBaseValAttack + EnemyStepAttack * static_cast<float>(baseIndex)) *
         (DifficultyK * static_cast<float>(level) + 1.0f);
}

float ConfigBalance::GetEnemyValHealth(int baseIndex, int level) const {
  return (EnemyBaseValHealth + EnemyStepHealth * static_cast<float>(baseIndex)) *
         (DifficultyK * static_cast<float>(level) + 1.0f);
}

double ConfigBalance::TotalBaseIncome(int spentStars) const {
  // Income per second. With the default fields it doubles for every 8 stars: 0 stars give 0.2, and
  // 8 stars give 0.2 * 2^1 = 0.4.
  float income = BaseUpgradeBaseIncome * PowF(BaseUpgradeRewardScale, BaseUpgradeStarFactor * static_cast<float>(spentStars));
  return static_cast<double>(income);
}

double ConfigBalance::MaxCollectedMoney(int spentStars) const {
  return TotalBaseIncome(spentStars) * static_cast<double>(BaseUpgradeMaxCollectSeconds);
}

double ConfigBalance::CalculateBaseIncome(int64_t lastTime, double totalBaseIncome, int64_t now) const {
  // A lastTime later than now, as after a clock change, counts as no elapsed time. Long absences
  // are cut to the same limit MaxCollectedMoney uses: with the default of 7200, 10000 seconds away
  // earn 7200 seconds of income.
  int64_t elapsed = std::min<int64_t>(std::max<int64_t>(0, now - lastTime), BaseUpgradeMaxCollectSeconds);
  return static_cast<double>(elapsed) * totalBaseIncome;
}

double ConfigBalance::CalculateBaseIncome(int64_t lastTime, double totalBaseIncome) const {
  return CalculateBaseIncome(lastTime, totalBaseIncome, Corvans::Helpers::DateTimeHelper::CurrentTimeSeconds());
}

double ConfigBalance::UpgradeBaseIncrease(int spendStars, int starsPrice) const {
  // The gain depends on the stars already spent because income grows exponentially: with the
  // defaults, 8 more stars add 0.2 per second from 0 stars but 0.4 from 8.
  return TotalBaseIncome(spendStars + starsPrice) - TotalBaseIncome(spendStars);
}

}  // namespace Corvans::Configs
