#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/persistence/ToolSaver.h"
#include "engine/scene/AssetDatabase.h"
#include "state/configs/ConfigLevel.h"
#include "state/save/SaveMigration.h"
#include "tests/state/StateWorld.h"

using namespace Corvans::Data;
using StateTests::StateWorld;

namespace {
nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}
}  // namespace

TEST(GameStateLoad, FirstLaunchStartsFromTheAuthoredInitialStateAndSavesIt) {
  StateWorld w;
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 200);
  EXPECT_TRUE(w.Exists("save_DataGameState3.json")) << "a new game is saved at once";
  w.Helper().AddMoney(50, "level_reward");
  w.EndScene();
  EXPECT_EQ(ReadJson(w.File("save_DataGameState3.json"))["Money"], 250) << "saved at scene end";
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 250) << "the next scene reads the file";
}

TEST(GameStateLoad, TheMiddleVersionConvertsOnceAndItsFileGoes) {
  StateWorld w;
  w.CopyFixture("gs2_basic.bin", "save_DataGameState2");
  w.StartScene();
  const DataGameState3& s = w.Helper().GameState();
  EXPECT_EQ(s.Money, 12345);
  EXPECT_EQ(s.HardCurrency, 40);
  EXPECT_EQ(s.LastTimeHardForReward, 1614860000);
  // Four opened normal levels in the old count, plus the night (2) and helicopter (5) levels.
  ASSERT_EQ(s.Levels.size(), 7u);
  for (size_t i = 0; i + 1 < s.Levels.size(); ++i) EXPECT_TRUE(s.Levels[i].Completed);
  EXPECT_FALSE(s.Levels.back().Completed);
  EXPECT_EQ(s.LevelState.LevelNumber, 4) << "the old record's last level state";
  EXPECT_EQ(s.LevelState.CorvanStates.size(), 2u);
  EXPECT_EQ(s.SkinsState.CurrentSkinId, 1);
  EXPECT_EQ(s.TutorialState.TutorialUpgradeBase, 2);
  EXPECT_TRUE(s.TutorialState.CompletedUpgradeBaseTutorial);
  EXPECT_FALSE(w.Exists("save_DataGameState2")) << "the old file is deleted";
  EXPECT_TRUE(w.Exists("save_DataGameState3.json")) << "and the converted record saved";
  w.EndScene();
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Levels.size(), 7u) << "from now on the JSON file is read";
}

TEST(GameStateLoad, ConversionsCarryEveryFieldTheirRulesName) {
  StateWorld w;
  w.CopyFixture("gs1_basic.bin", "save_DataGameState");
  w.CopyFixture("gs2_basic.bin", "save_DataGameState2");
  auto oldest = Plovex::Common::ToolSaver::Instance().Load<DataGameState>("/save");
  ASSERT_TRUE(oldest);
  DataGameState2 middle = ConvertToVersion2(*oldest);
  EXPECT_EQ(middle.LastOpenedLevel, 3) << "the old current level";
  EXPECT_EQ(middle.TutorialGrenade, 1);
  EXPECT_EQ(middle.TutorialAidKit, 1);
  EXPECT_FALSE(middle.IsBonusNext);
  EXPECT_EQ(middle.CurrentLevelState.LevelAttack, 80) << "built from the current level fields, not the Last ones";
  EXPECT_EQ(middle.LastLevelState.LevelAttack, 80);
  EXPECT_EQ(middle.LastLevelState.AbilityIndexes.size(), 2u);
  EXPECT_EQ(middle.MissionsState.States.size(), 2u);

  Engine::AssetDatabase& db = w.engine.Rt().Assets();
  auto levels = db.Load<Corvans::Configs::ConfigCommonLevels>("configs/Levels.json");
  DataGameState3 current = ConvertToVersion3(middle, *levels);
  EXPECT_EQ(current.AppClosedDateTime, 1605859750) << "the date as seconds since 1970, as stored";
  EXPECT_EQ(current.Levels.size(), 5u);  // 0..3 plus the night level at 2
  EXPECT_EQ(current.LevelState.WeaponIndexes, (std::vector<int>{0, 1}));
  EXPECT_EQ(current.TutorialState.TutorialUpgrades, 2);
  EXPECT_FALSE(current.TutorialState.CompletedStartBonusLevelTutorial);
  EXPECT_EQ(current.BossesState.CurrentBoss, 0);

  // With both old files on the device, the middle version wins and both files go.
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 12345);
  EXPECT_FALSE(w.Exists("save_DataGameState"));
  EXPECT_FALSE(w.Exists("save_DataGameState2"));
}

TEST(GameStateLoad, AnUnreadableSaveIsKeptAsideBeforeANewGameStarts) {
  StateWorld w;
  w.data.Write("save_DataGameState3.json", R"({"Money": 77, "Levels": [)");  // torn
  TestSupport::LogCapture logs;
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 200) << "a new game";
  auto kept = w.FilesStartingWith("save_DataGameState3.json.unreadable-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(w.data.Read(kept[0]), R"({"Money": 77, "Levels": [)") << "the old bytes survive for support";
  EXPECT_TRUE(logs.Contains("could not be read; kept as"));
  w.data.Write("save_DataGameState2", "not a binary record");
  w.EndScene();
  w.StartScene();
  EXPECT_EQ(w.FilesStartingWith("save_DataGameState2.unreadable-").size(), 1u);
  EXPECT_EQ(w.Helper().GameState().Money, 200) << "the JSON save is read as before";
}

TEST(GameStateLoad, DebugStateAndTheNoSaveBuild) {
  StateWorld w(R"(, "DebugGameState": true, "IsSaveGame": false)");
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 9999);
  w.EndScene();
  EXPECT_FALSE(w.Exists("save_DataGameState3.json")) << "a build that never saves";
}
