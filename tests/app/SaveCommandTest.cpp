/*
 * Runs the built executable's save command against throwaway data folders and judges it by exit
 * code, by output and by what is left on disk. The tests put a save in the folder or leave it out,
 * run the command and look at the folder again, since showing a save must not change it. Exit code
 * 0 stands for success, 1 for a save that could not be shown and 2 for a refused command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;

TEST(SaveCommand, ShowsTheStateAsTheGameWouldLoadItAndWritesNothing) {
  TestSupport::TempDir data;
  std::filesystem::copy_file(std::string(CORVANS_TEST_FIXTURES) + "/nrbf/gs2_basic.bin",
                             data.Path() / "save_DataGameState2");
  auto r = RunCommand({CORVANS_EXECUTABLE, "save", "show", "--data-dir", data.Path().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Ordered parsing keeps the keys as printed; plain nlohmann::json sorts them by name, so begin()
  // would no longer tell which came first.
  auto state = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(state["Money"], 12345);
  EXPECT_EQ(state.begin().key(), "Money") << "the game's key order";
  EXPECT_NE(r.err.find("converted in memory from DataGameState2"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "save_DataGameState2")) << "the old file stays";
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "save_DataGameState3.json")) << "nothing is written";

  data.Write("save_DataGameState3.json", R"({"Money": 5, "Levels": [{"Completed": false}]})");
  // With the old file gone, the 5 read below can only come from the JSON save, not from the binary
  // one with its 12345.
  std::filesystem::remove(data.Path() / "save_DataGameState2");
  auto json = RunCommand({CORVANS_EXECUTABLE, "save", "show", "--data-dir", data.Path().string()});
  EXPECT_EQ(nlohmann::json::parse(json.out)["Money"], 5);
  EXPECT_EQ(nlohmann::json::parse(json.out)["BossesState"]["CurrentBoss"], 0)
      << "missing records read as defaults";
}

TEST(SaveCommand, NoSaveAndBadInput) {
  TestSupport::TempDir data;
  auto none = RunCommand({CORVANS_EXECUTABLE, "save", "show", "--data-dir", data.Path().string()});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.out, "no save\n");
  data.Write("save_DataGameState3.json", "{torn");
  auto torn = RunCommand({CORVANS_EXECUTABLE, "save", "show", "--data-dir", data.Path().string()});
  EXPECT_EQ(torn.exitCode, 1);
  EXPECT_NE(torn.err.find("cannot read"), std::string::npos);
  EXPECT_EQ(data.Read("save_DataGameState3.json"), "{torn") << "an unreadable save is left as it is";
  auto missing =
      RunCommand({CORVANS_EXECUTABLE, "save", "show", "--data-dir", (data.Path() / "nowhere").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "nowhere"));
  EXPECT_EQ(RunCommand({CORVANS_EXECUTABLE, "save", "show", "--color"}).exitCode, 2);
  EXPECT_EQ(RunCommand({CORVANS_EXECUTABLE, "save", "wipe"}).exitCode, 2);
  EXPECT_EQ(RunCommand({CORVANS_EXECUTABLE, "save", "--help"}).exitCode, 0);
}
