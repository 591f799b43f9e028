/*
 * Runs whole scenes against a temporary save folder to check how a game state is found, converted,
 * saved and set aside. Starting a scene looks for old-version files before the JSON save, converts
 * what it finds, and falls back to a new game; ending the scene saves. Many tests therefore start
 * a second scene to see what really reached the disk. Other tests call the conversions directly,
 * without a scene. A file that can't be read is renamed rather than lost, and a build with saving
 * off leaves the folder as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "core/persistence/ToolSaver.h"
#include "engine/scene/AssetDatabase.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/FileOps.h"
#include "state/configs/ConfigLevel.h"
#include "state/save/SaveMigration.h"
#include "tests/state/StateWorld.h"

using namespace Corvans::Data;
using StateTests::StateWorld;

namespace {
// Throws on a missing or malformed file, which fails the calling test.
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
  // The 50 added to the initial 200 reaches the file here, and the 250 below is read from the file
  // rather than from memory.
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
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list. The last entry
  // is the level still to be played, so it alone is not completed.
  for (size_t i = 0; i + 1 < s.Levels.size(); ++i) EXPECT_TRUE(s.Levels[i].Completed);
  EXPECT_FALSE(s.Levels.back().Completed);
  EXPECT_EQ(s.LevelState.LevelNumber, 4) << "the old record's last level state";
  EXPECT_EQ(s.LevelState.CorvanStates.size(), 2u);
  EXPECT_EQ(s.SkinsState.CurrentSkinId, 1);
  EXPECT_EQ(s.TutorialState.TutorialUpgradeBase, 2);
  EXPECT_TRUE(s.TutorialState.CompletedUpgradeBaseTutorial);
  EXPECT_FALSE(w.Exists("save_DataGameState2")) << "the old file is deleted";
  EXPECT_TRUE(w.Exists("save_DataGameState3.json")) << "and the converted record saved";
  // The second scene finds no old file any more, so the same seven levels can only come from the
  // JSON save.
  w.EndScene();
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Levels.size(), 7u) << "from now on the JSON file is read";
}

TEST(GameStateLoad, ConversionsCarryEveryFieldTheirRulesName) {
  StateWorld w;
  w.CopyFixture("gs1_basic.bin", "save_DataGameState");
  w.CopyFixture("gs2_basic.bin", "save_DataGameState2");
  // Loaded straight through the saver, so that each conversion step can be checked by itself
  // before a scene runs them. The "/save" prefix and the record's type name together lead to
  // save_DataGameState.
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
  // The conversion needs the level order, because the old count leaves out bonus levels and the
  // new list includes them.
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
  // 12345 is the money in the middle version's fixture, which shows which of the two files was
  // used.
  EXPECT_EQ(w.Helper().GameState().Money, 12345);
  EXPECT_FALSE(w.Exists("save_DataGameState"));
  EXPECT_FALSE(w.Exists("save_DataGameState2"));
}

TEST(GameStateLoad, AnUnreadableSaveIsKeptAsideBeforeANewGameStarts) {
  StateWorld w;
  // Cut off inside the list, as after an interrupted write. The Money value before the cut is
  // readable, yet it must not be used: the game starts with 200, not 77.
  w.data.Write("save_DataGameState3.json", R"({"Money": 77, "Levels": [)");  // torn
  TestSupport::LogCapture logs;
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 200) << "a new game";
  auto kept = w.FilesStartingWith("save_DataGameState3.json.unreadable-");
  // Must hold before kept[0] is read below.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(w.data.Read(kept[0]), R"({"Money": 77, "Levels": [)") << "the old bytes survive for support";
  EXPECT_TRUE(logs.Contains("could not be read; kept as"));
  // Now the other case: a good JSON save exists from the scene above, and an unreadable old file
  // lies beside it. The old file is set aside without harming the save.
  w.data.Write("save_DataGameState2", "not a binary record");
  w.EndScene();
  w.StartScene();
  EXPECT_EQ(w.FilesStartingWith("save_DataGameState2.unreadable-").size(), 1u);
  EXPECT_EQ(w.Helper().GameState().Money, 200) << "the JSON save is read as before";
}

TEST(GameStateLoad, DebugStateAndTheNoSaveBuild) {
  // The argument is a piece of JSON that extends the world's settings, hence its leading comma.
  StateWorld w(R"(, "DebugGameState": true, "IsSaveGame": false)");
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 9999);
  w.EndScene();
  EXPECT_FALSE(w.Exists("save_DataGameState3.json")) << "a build that never saves";
}

// A converted old file that cannot be deleted would be converted again at the next scene,
// over the progress made since: it is set aside instead.
TEST(GameStateLoad, AConvertedFileThatCannotBeDeletedIsSetAsideNotConvertedAgain) {
  StateWorld w;
  w.CopyFixture("gs2_basic.bin", "save_DataGameState2");
  // Fails just the removal of this one file, while it is not yet done. Other removals and the
  // renaming that sets the file aside still work.
  Platform::FileOps::SetHookForTests([](const Platform::FileEvent& e) {
    if (e.step == Platform::FileStep::Remove && !e.done && e.file.filename() == "save_DataGameState2")
      throw std::runtime_error("Operation not permitted");
  });
  TestSupport::LogCapture logs;
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 12345);
  w.Helper().AddMoney(55, "level_reward");
  w.EndScene();
  // The hook is global, so it is taken out before the next scene and before other tests.
  Platform::FileOps::SetHookForTests(nullptr);
  EXPECT_FALSE(w.Exists("save_DataGameState2"));
  auto aside = w.FilesStartingWith("save_DataGameState2.converted-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(logs.Contains("Operation not permitted; kept as"));
  w.StartScene();
  // 12345 converted plus 55 earned. An old file left under its own name would win over the JSON
  // save and bring back 12345.
  EXPECT_EQ(w.Helper().GameState().Money, 12400) << "the newer progress, not the old file again";
}

// A build that never saves leaves the disk alone: no conversion clean-up, nothing set aside.
TEST(GameStateLoad, ABuildThatNeverSavesChangesNothingOnDisk) {
  StateWorld w(R"(, "IsSaveGame": false)");
  w.CopyFixture("gs2_basic.bin", "save_DataGameState2");
  w.data.Write("save_DataGameState3.json", R"({"Money": 1})");
  // A build that saves would rename this unreadable file, so it shows that setting aside is
  // switched off too.
  w.data.Write("save_DataGameState", "not a binary record");
  // Maps each file name to its full contents, so that one comparison catches new, missing, renamed
  // and changed files.
  auto listing = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(w.data.Path()))
      files[e.path().filename().string()] = w.data.Read(e.path().filename().string());
    return files;
  };
  auto before = listing();
  w.StartScene();
  // The old file wins over the JSON save with Money 1, the same order as in a build that saves.
  EXPECT_EQ(w.Helper().GameState().Money, 12345) << "converted in memory";
  w.Helper().AddMoney(5, "level_reward");
  w.EndScene();
  // Waits for queued writes, as a late one would otherwise escape the comparison.
  Platform::DiskWriter::Flush();
  EXPECT_EQ(listing(), before);
}

// Saves that are no saves (a device, a FIFO, a file of absurd size, absurdly deep values)
// neither hang nor fill the memory: each is refused with its reason, kept aside, and a new
// game starts.
TEST(GameStateLoad, FilesThatAreNoSavesAreRefusedKeptAsideAndANewGameStarts) {
  StateWorld w;
  auto save = w.data.Path() / "save_DataGameState3.json";
  // Each case creates its bad file only when make is called, since all of them use the same path.
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", save); }, "not a regular file"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(save.c_str(), 0644), 0); }, "not a regular file"},
      {"absurdly large",
       [&] {
         w.data.Write("save_DataGameState3.json", R"({"Money": 5})");
         // Starts from valid JSON and grows it to one byte over the limit, so the size is what
         // gets it refused.
         std::filesystem::resize_file(save, Plovex::Common::ToolSaver::kMaxFileBytes + 1);
       },
       "larger than"},
      {"absurdly deep",
       [&] { w.data.Write("save_DataGameState3.json", R"({"Money": 5, "X": )" + std::string(1000, '[') + std::string(1000, ']') + "}"); },
       "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    c.make();
    // A new capture for each case, so a reason logged by an earlier one can't satisfy this one.
    TestSupport::LogCapture logs;
    w.StartScene();
    EXPECT_EQ(w.Helper().GameState().Money, 200) << c.what;
    EXPECT_TRUE(logs.Contains(c.reason)) << c.what;
    EXPECT_TRUE(logs.Contains("could not be read; kept as")) << c.what;
    w.EndScene();
    // symlink_status looks at the name itself and not at a link's target, so a link left in place
    // would fail here.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save))) << c.what << ": a new save";
    // Without the flush, a queued write could bring the file back after its removal, and creating
    // the next link or FIFO would fail on an existing name.
    Platform::DiskWriter::Flush();
    std::filesystem::remove(save);
  }
  // One kept file for each case, so the names given within one run must differ and no kept file
  // overwrites another.
  EXPECT_EQ(w.FilesStartingWith("save_DataGameState3.json.unreadable-").size(), std::size(cases));
}

// Loading stays linear in the length of a save's lists (the parser's callback form made it
// quadratic: minutes for a million entries).
TEST(GameStateLoad, AMillionLevelEntriesLoad) {
  StateWorld w;
  std::string levels;
  // Each entry takes 18 characters and a comma, about 19 million in all, so the string grows
  // without reallocating.
  levels.reserve(20'000'000);
  for (int i = 0; i < 1'000'000; ++i) levels += i ? ",{\"Completed\":true}" : "{\"Completed\":true}";
  w.data.Write("save_DataGameState3.json", R"({"Money": 31, "Levels": [)" + levels + "]}");
  levels.clear();
  w.StartScene();
  EXPECT_EQ(w.Helper().GameState().Money, 31);
  EXPECT_EQ(w.Helper().GameState().Levels.size(), 1'000'000u);
}

// The test order holds 10 levels, two of them bonus levels (2 and 5). An old count of 7 opened
// normal levels reaches index 9 with them: the whole order, no warning. A count beyond it is
// converted as far as the order goes, and the log says so.
TEST(GameStateLoad, ProgressBeyondTheLevelOrderIsConvertedAsFarAsItGoes) {
  StateWorld w;
  auto levels = w.engine.Rt().Assets().Load<Corvans::Configs::ConfigCommonLevels>("configs/Levels.json");
  // The old count starts at 0 and skips bonus levels, so normal levels sit at 0, 1, 3, 4, 6, 7, 8
  // and 9. Count 3 ends at index 4, giving 5 entries; 7 ends at index 9, giving 10; 8 finds no
  // ninth normal level, so it stops at 10 and warns.
  struct Case {
    int lastOpened;
    size_t levels;
    bool warned;
  } cases[] = {{3, 5, false}, {7, 10, false}, {8, 10, true}, {500, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastOpened);
    TestSupport::LogCapture logs;
    DataGameState2 old;
    old.LastOpenedLevel = c.lastOpened;
    DataGameState3 converted = ConvertToVersion3(old, *levels);
    EXPECT_EQ(converted.Levels.size(), c.levels);
    // Holds for the cut-off cases too: progress past the end still leaves the last level open, so
    // there is something to play.
    EXPECT_FALSE(converted.Levels.back().Completed) << "the last level reached is the one to play";
    EXPECT_TRUE(converted.Levels.front().Completed);
    EXPECT_EQ(logs.Contains("its progress is converted as far as the order goes"), c.warned);
  }
}
