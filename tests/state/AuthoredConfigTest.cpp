#include <gtest/gtest.h>

#include "battle/BattleTypes.h"
#include "engine/scene/AssetDatabase.h"
#include "state/configs/ConfigMain.h"
#include "tests/support/TestSupport.h"

using namespace Corvans::Configs;

// The authored configuration loads, and its numbers behave as designed: a campaign that mixes
// normal, night and helicopter levels, prices and rewards that grow, enemies that get stronger.
// The weapons it names bring their models and bullets, made of the battle's components.
TEST(AuthoredConfig, TheShippedConfigurationIsCompleteAndGrows) {
  Corvans::RegisterBattleTypes();
  Engine::AssetDatabase db(std::string(CORVANS_SOURCE_DIR) + "/assets");
  auto main = db.Load<ConfigMain>("configs/ConfigMain.json");
  TestSupport::LogCapture logs;
  const ConfigCommonLevels& levels = main->Levels();
  const ConfigBalance& balance = main->Balance();
  ASSERT_GE(levels.Count(), 120) << "long enough for the progress older saves bring";
  int kinds[3] = {0, 0, 0};
  for (int i = 0; i < levels.Count(); ++i) kinds[static_cast<int>(levels.At(i)->LevelType)]++;
  EXPECT_GT(kinds[0], 0);
  EXPECT_GT(kinds[1], 0);
  EXPECT_GT(kinds[2], 0);
  EXPECT_EQ(levels.At(0)->LevelType, LevelType::LEVEL) << "the tutorial comes first";
  EXPECT_LT(balance.GetPriceNumber(0, 1), balance.GetPriceNumber(0, 20));
  EXPECT_LT(balance.GetPriceAttack(0, 5), balance.GetPriceAttack(3, 5));
  EXPECT_LT(balance.GetEnemyDeathReward(0, 1, false), balance.GetEnemyDeathReward(0, 20, false));
  EXPECT_LT(balance.GetEnemyValHealth(0, 1), balance.GetEnemyValHealth(2, 15));
  EXPECT_GT(balance.GetDailyMissionsReward(3), 0);
  ASSERT_TRUE(balance.ConfigBalanceHard);
  EXPECT_GT(balance.ConfigBalanceHard->LevelReward, 0);
  for (const char* warning : {"[ConfigMain] : CloudConfigs not found for Levels, used LevelsDefault",
                              "[ConfigMain] : CloudConfigs not found for Balance, used MainBalance"}) {
    int line = logs.IndexOf(warning);
    ASSERT_GE(line, 0) << warning << ": a line of the class's tagged logger";
    EXPECT_EQ(logs.Lines()[line].level, Engine::LogLevel::Warning);
  }
  Corvans::Data::DataGameState3& init = main->InitState(false);
  ASSERT_EQ(init.Levels.size(), 1u);
  EXPECT_FALSE(init.Levels[0].Completed);
  EXPECT_GE(main->BonusItems->Abilities.size(), 21u);
  EXPECT_FALSE(main->BonusItems->Weapons.empty());
  ASSERT_TRUE(main->LevelsVariantB);
  EXPECT_EQ(main->LevelsVariantB->Count(), levels.Count());

  // The boss series: three bosses and the final one, each on a normal level of both orders,
  // later ones later.
  ASSERT_TRUE(main->ConfigBosses);
  const auto& bosses = main->ConfigBosses->Bosses;
  ASSERT_EQ(bosses.size(), 4u);
  for (size_t i = 0; i < bosses.size(); ++i) {
    SCOPED_TRACE(bosses[i]->Name);
    EXPECT_FALSE(bosses[i]->Name.empty());
    EXPECT_TRUE(bosses[i]->Avatar);
    if (i > 0) {
      EXPECT_GT(bosses[i]->Level, bosses[i - 1]->Level);
    }
    for (const ConfigCommonLevels* order : {main->LevelsDefault.Get(), main->LevelsVariantB.Get()})
      EXPECT_EQ(order->At(bosses[i]->Level)->LevelType, LevelType::LEVEL);
    EXPECT_EQ(main->ConfigBosses->FindBossByLevel(bosses[i]->Level), bosses[i].Get());
  }
}
