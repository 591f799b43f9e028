#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/battle/BattleWorld.h"
#include "core/registry/ToolBox.h"
#include "state/controllers/DataHelper.h"
#include "tests/battle/ScriptedSquad.h"

using namespace BattleTests;
using Plovex::Common::ToolBox;

namespace {
nlohmann::json SavedGame(BattleWorld& w) {
  Platform::DiskWriter::Flush();
  return nlohmann::json::parse(ReadFile(w.data.Path() / "save_DataGameState3.json"));
}
}  // namespace

// Level 1 as a player plays it: the stick along the road into each base, standing still there
// until it is taken, the dialogs answered, on through the opened barrier; the last base ends
// the level, and the save shows it completed with the money earned.
TEST(EnemyBaseLevel, AScriptedSquadPlaysLevelOneFromItsFirstBaseToItsLast) {
  BattleWorld w(7);
  w.Save(R"({"CurrentLevel": 1, "Money": 400, "Levels": [{"Completed": true}, {"Completed": false}]})");
  w.Open("Campaign_01");
  ScriptedSquad player(w.engine.Rt());
  const int taken = player.PlayLevel();
  const size_t bases = player.Controller().EnemyBases.size();
  ASSERT_EQ(bases, 2u);
  EXPECT_EQ(taken, 2) << "after " << player.frames << " frames; died: " << player.died;
  EXPECT_TRUE(player.Shown("LevelCompleteScreen/Panel"));
  ASSERT_TRUE(player.Tap("LevelCompleteScreen/Panel/ButtonContinue"));
  w.Frames(5);
  const nlohmann::json save = SavedGame(w);
  EXPECT_TRUE(save["Levels"][1]["Completed"].get<bool>()) << save.dump();
  EXPECT_GT(save["Money"].get<int64_t>(), 0);
  std::printf("level 1: %d frames, dialogs:", player.frames);
  for (const auto& s : player.log) std::printf(" %s;", s.c_str());
  std::printf("\n");
}

// The tutorial level played the same way: the first range's waves, on through its barrier,
// the second range's waves with the grenade for its last target, and the level is complete.
TEST(EnemyBaseLevel, AScriptedSquadCompletesTheTutorialsRanges) {
  BattleWorld w(3);
  w.Open("Tutorial");
  ScriptedSquad player(w.engine.Rt());
  EXPECT_EQ(player.PlayTutorial(), 2) << "after " << player.frames << " frames";
  EXPECT_TRUE(player.Shown("LevelCompleteScreen/Panel"));
  EXPECT_NE(std::find(player.log.begin(), player.log.end(), "grenade"), player.log.end());
  ASSERT_TRUE(player.Tap("LevelCompleteScreen/Panel/ButtonContinue"));
  w.Frames(5);
  const nlohmann::json save = SavedGame(w);
  EXPECT_TRUE(save["Levels"][0]["Completed"].get<bool>()) << save.dump();
  EXPECT_GT(save["Money"].get<int64_t>(), 0);
}

// The next levels of the order, each played the same way from a save of a player who came
// through the ones before (their money, the squad he bought): every base is won by walking in
// and standing still.
TEST(EnemyBaseLevel, TheFirstLevelsOfTheOrderAreWonByStandingInTheirBases) {
  int64_t money = 400;
  int squad = 0, attack = 0, health = 0;
  for (int level = 1; level <= 4; ++level) {
    BattleWorld w(static_cast<uint64_t>(level));
    std::string levels = "[";
    for (int i = 0; i < level; ++i) levels += R"({"Completed": true}, )";
    levels += R"({"Completed": false}])";
    w.Save(R"({"CurrentLevel": )" + std::to_string(level) + R"(, "Money": )" + std::to_string(money) +
           R"(, "TutorialState": {"TutorialUpgrades": )" + (level > 1 ? "3" : "0") + R"(}, "Levels": )" + levels +
           R"(, "LevelState": {"LevelIndex": )" + std::to_string(level) + R"(, "LevelNumber": )" + std::to_string(squad) +
           R"(, "LevelAttack": )" + std::to_string(attack) + R"(, "LevelHealth": )" + std::to_string(health) + "}}");
    w.Open(level <= 4 ? "Campaign_01" : "Campaign_02");
    ScriptedSquad player(w.engine.Rt());
    const int taken = player.PlayLevel();
    const size_t bases = player.Controller().EnemyBases.size();
    EXPECT_EQ(taken, static_cast<int>(bases)) << "level " << level << " after " << player.frames << " frames";
    ASSERT_TRUE(player.Shown("LevelCompleteScreen/Panel")) << "level " << level;
    const auto& state = ToolBox::Get<Corvans::Controllers::DataHelper>()->GameState();
    money = state.Money;
    squad = state.LevelState.LevelNumber;
    attack = state.LevelState.LevelAttack;
    health = state.LevelState.LevelHealth;
    std::printf("level %d: %d frames, money %lld, squad %d\n", level, player.frames, static_cast<long long>(money), squad + 1);
  }
}
