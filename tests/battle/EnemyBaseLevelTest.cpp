#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/battle/BattleWorld.h"
#include "tests/battle/ScriptedSquad.h"

using namespace BattleTests;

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
