/*
 * Checks the balance formulas for prices, rewards, attack, ranks, income and reload time against
 * worked numbers. Fields are set on one default-built object per test, so a value stays in force
 * for later lines until it is set again. Formulas that draw random numbers run after the shared
 * generator is seeded, which keeps the results repeatable.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/FloatMath.h"

using Corvans::Configs::ConfigBalance;

// Expected values were worked out step by step in 32-bit float (each product and sum rounded
// to float, then truncated), which is where they differ from the exact decimal results.
TEST(ConfigBalance, FormulasFollowSinglePrecisionStepByStep) {
  ConfigBalance b;
  b.BasePriceNumber = 100;
  b.PriceStepNumber = 0.5f;
  b.LevelPricesScale = 1.1f;
  EXPECT_EQ(b.GetPriceNumber(3, 5), 402);  // 250 * 1.10000002^5 = 402.6
  b.BasePriceAttack = 120;
  b.PriceStepAttack = 0.35f;
  b.LevelPricesScale = 1.17f;
  EXPECT_EQ(b.GetPriceAttack(7, 12), 2724);
  b.BasePriceHealth = 123456789;  // not representable in float: 123456792
  b.PriceStepHealth = 0.1f;
  b.LevelPricesScale = 1.0f;
  // Floats of this size are 16 apart, so 123456792 * 1.3 = 160493829.6 lands on 160493824.
  EXPECT_EQ(b.GetPriceHealth(3, 0), 160493824);

  b.EnemyDeathStepReward = 0.25f;
  b.EnemyDeathBaseReward = 15;
  b.LevelRewardScale = 1.08f;
  b.BonusMoneyMultiplier = 1.5f;
  // 15 * 1.5 = 22.5 has to be cut to 22 first: 22 * 1.08^9 * 1.5 is about 65.97, while 22.5 would
  // lead to 67.
  EXPECT_EQ(b.GetEnemyDeathReward(2, 9, false), 65);
  b.DailyMissionsBaseReward = 500;
  // Scale and multiplier carry over from above: 500 * 1.08^9 * 1.5 is about 1499.25.
  EXPECT_EQ(b.GetDailyMissionsReward(9), 1499);

  b.BaseValAttack = 10.3f;
  b.StepAttack = 1.7f;
  int32_t cur = 0;
  // cur receives the value at 4, (10.3 + 4 * 1.7) * 100 = 1710, and the result is the step to 5:
  // 1879 - 1710.
  EXPECT_EQ(b.GetValAttackIncrement(4, cur), 169) << "18.8 * 100 is 1879.99 in float";
  EXPECT_EQ(cur, 1710);

  b.EnemyBaseValAttack = 5;
  b.EnemyStepAttack = 1.5f;
  b.DifficultyK = 0.12f;
  EXPECT_FLOAT_EQ(b.GetEnemyValAttack(3, 7), 17.479999542236328f);

  b.BaseSoldierRecoveryPrice = 37.5f;
  b.LevelPricesScale = 1.1f;
  EXPECT_EQ(b.GetPriceRecovery(3, 5), 181);

  EXPECT_DOUBLE_EQ(b.TotalBaseIncome(10), 0.4756828248500824);  // 0.2 * 2^1.25, defaults
  EXPECT_DOUBLE_EQ(b.MaxCollectedMoney(10), 0.4756828248500824 * 7200);
  EXPECT_DOUBLE_EQ(b.UpgradeBaseIncrease(0, 10), 0.4756828248500824 - static_cast<double>(0.2f));
}

TEST(ConfigBalance, RanksIncomeAndReloadEdgeCases) {
  ConfigBalance b;
  EXPECT_EQ(b.GetRank(50), 0) << "no kills-per-rank authored: no ranks, not a division by zero";
  b.KillsToGrowUp = 10;
  b.MaxRank = 4;
  EXPECT_EQ(b.GetRank(9), 0);
  EXPECT_EQ(b.GetRank(25), 2);
  EXPECT_EQ(b.GetRank(1000), 4);
  EXPECT_EQ(b.GetRank(-5), 0);

  EXPECT_DOUBLE_EQ(b.CalculateBaseIncome(1000, 0.5, 900), 0.0) << "a last time in the future gives nothing";
  EXPECT_DOUBLE_EQ(b.CalculateBaseIncome(1000, 0.5, 1100), 50.0);
  EXPECT_DOUBLE_EQ(b.CalculateBaseIncome(0, 0.5, 1000000), 3600.0) << "capped at the collectable seconds";

  b.ReloadTimeLevelBoost = 0.1f;
  Engine::Random::InitState(1);
  for (int i = 0; i < 200; ++i) {
    // The limits are 1.0 and 2.0, each shortened by 2 * 0.1 of itself.
    float r = b.GetReloadTime(2, 1.0f, 2.0f);
    EXPECT_GE(r, 0.8f);
    EXPECT_LE(r, 1.6f);
  }
}

TEST(ConfigBalance, KillRewardMultiplierIsDrawnWithItsWeights) {
  ConfigBalance b;
  b.EnemyDeathBaseReward = 10;
  b.LevelRewardScale = 1;
  b.BonusMoneyMultiplier = 1;
  Engine::Random::InitState(9);
  std::map<int64_t, int> counts;
  for (int i = 0; i < 10000; ++i) counts[b.GetEnemyDeathReward(0, 0, true)]++;
  // Counted before the lookups below, since operator[] would add a missing key.
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_NEAR(counts[10] / 10000.0, 0.5, 0.03);
  EXPECT_NEAR(counts[20] / 10000.0, 0.3, 0.03);
  EXPECT_NEAR(counts[30] / 10000.0, 0.2, 0.03);
}

TEST(FloatMath, ConversionsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(Corvans::Configs::TruncToInt32(3e9f), INT32_MAX);
  EXPECT_EQ(Corvans::Configs::TruncToInt32(-2.7f), -2);
  EXPECT_EQ(Corvans::Configs::TruncToInt64(std::nanf("")), 0);
}
