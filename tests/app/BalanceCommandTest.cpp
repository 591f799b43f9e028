/*
 * Runs the executable's balance command as a child process on a small configuration in a temporary
 * folder, and compares its output with results worked out by hand. The main file names the
 * balances and the level list, which in turn names the level files, so one helper writes the whole
 * chain for both tests. The failing cases separate two exit codes: 2 for input that is refused,
 * and 1 for a valid request that matches no level.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;

namespace {
// A tiny configuration with numbers worked out by hand, in 32-bit float with truncation: at
// level 2 the scales are 1.1^2 = 1.21000004.
void WriteConfig(const TestSupport::TempDir& assets) {
  // No BalanceVariantB is given; the variant_b case below relies on that to get its "no balance"
  // error.
  assets.Write("configs/ConfigMain.json", R"({"type": "Corvans.Configs.ConfigMain",
    "BalanceMain": "configs/b.json", "BalanceVariantA": "configs/a.json", "LevelsDefault": "configs/levels.json"})");
  // Base price 100 with step 0.5 gives 100, 150, 200, 250 and 300 before scaling. Times 1.21 and
  // truncated, these are the 121, 181, 242, 302 and 363 expected at level 2.
  assets.Write("configs/b.json", R"({"type": "Corvans.Configs.ConfigBalance", "LevelPricesScale": 1.1,
    "BasePriceNumber": 100, "PriceStepNumber": 0.5, "BaseSoldierRecoveryPrice": 10, "EnemyDeathBaseReward": 10,
    "EnemyDeathStepReward": 0.3, "LevelRewardScale": 1.1, "BonusMoneyMultiplier": 1, "DailyMissionsBaseReward": 25,
    "EnemyBaseValAttack": 4, "EnemyStepAttack": 1, "DifficultyK": 0.5})");
  // At level 0 the scale is 1, so the first price is the bare base price: 7 here against 100 in
  // the main balance, which shows which of the two was used.
  assets.Write("configs/a.json",
               R"({"type": "Corvans.Configs.ConfigBalance", "LevelPricesScale": 1, "BasePriceNumber": 7})");
  assets.Write("configs/levels.json", R"({"type": "Corvans.Configs.ConfigCommonLevels",
    "LevelsOrder": ["configs/l0.json", "configs/l1.json", "configs/l2.json"]})");
  assets.Write("configs/l0.json", R"({"type": "ConfigLevel", "EnemyRewards": [0]})");
  assets.Write("configs/l1.json", R"({"type": "ConfigLevel", "LevelType": "NIGHT", "EnemyRewards": [5]})");
  // Two rewards make two bases, so this level's row has two entries in kill_reward and
  // enemy_attack.
  assets.Write("configs/l2.json", R"({"type": "ConfigLevel", "EnemyRewards": [5, 6]})");
}
}  // namespace

TEST(BalanceCommand, TabulatesTheFormulasPerLevel) {
  TestSupport::TempDir assets;
  WriteConfig(assets);
  auto r = RunCommand(
      {CORVANS_EXECUTABLE, "balance", "--assets", assets.Path().string(), "--levels", "1-2", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto rows = nlohmann::json::parse(r.out);
  // The range includes both ends: row 0 is level 1 and row 1 is level 2.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["type"], "NIGHT");
  EXPECT_EQ(rows[0]["main_level"], 0) << "a bonus level carries the number of the normal level before it";
  EXPECT_EQ(rows[1]["main_level"], 1);
  // trunc(1.21 * trunc((0.5u + 1) * 100)): 181.5 and 302.5 truncate.
  EXPECT_EQ(rows[1]["price_number"], nlohmann::json({121, 181, 242, 302, 363}));
  EXPECT_EQ(rows[1]["price_recovery"], 12);  // trunc(10 * 1.21)
  // First base at k = 1: trunc(1.21 * 10) = 12. Last base at k = 3: trunc(1.21 * (3 * trunc(1.3 * 10))) =
  // trunc(47.19) = 47, where truncating before multiplying by k gives 3 * trunc(15.73) = 45.
  EXPECT_EQ(rows[1]["kill_reward"], nlohmann::json({12, 47}));
  EXPECT_EQ(rows[1]["daily_missions_reward"], 30);  // trunc(1.21 * 25)
  // The first base gives 4 * 1.5 = 6 and the second 5 * 1.5 = 7.5; unlike the prices and rewards,
  // attack is not truncated.
  EXPECT_EQ(rows[1]["enemy_attack"], nlohmann::json({6.0, 7.5}));  // (4 + base) * (0.5 * 1 + 1)
  auto a = RunCommand({CORVANS_EXECUTABLE, "balance", "--assets", assets.Path().string(), "--variant",
                       "variant_a", "--levels", "0", "--json"});
  // Output that is not JSON makes parse throw, which fails the test as well.
  EXPECT_EQ(nlohmann::json::parse(a.out)[0]["price_number"][0], 7);
  auto table = RunCommand({CORVANS_EXECUTABLE, "balance", "--assets", assets.Path().string()});
  EXPECT_EQ(table.exitCode, 0);
  EXPECT_NE(table.out.find("NIGHT"), std::string::npos);
}

TEST(BalanceCommand, ExitCodesForBadInputAndNothingToShow) {
  TestSupport::TempDir assets;
  WriteConfig(assets);
  std::string dir = assets.Path().string();
  // Each message is a fragment looked for in standard error, so the wording around it may change
  // freely.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  } cases[] = {
      {{"--variant", "variant_c"}, 2, "--variant expects"},
      {{"--levels", "5-2"}, 2, "range is empty"},
      {{"--levels", "7-9"}, 1, "no level in that range"},
      {{"--variant", "variant_b"}, 2, "no balance for variant_b"},
      {{"--config", "/nonexistent.json"}, 2, "cannot open"},
      {{"--frobnicate"}, 2, "unknown option"},
  };
  for (const Case& c : cases) {
    // The valid assets folder is passed in every case, which leaves the appended options as the
    // cause of the failure. The range 7-9 is well formed but lies past the last level, 2, hence
    // its code 1.
    std::vector<std::string> argv{CORVANS_EXECUTABLE, "balance", "--assets", dir};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = RunCommand(argv);
    EXPECT_EQ(r.exitCode, c.code) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(RunCommand({CORVANS_EXECUTABLE, "balance", "--help"}).exitCode, 0);
}
