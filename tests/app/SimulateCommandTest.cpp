/*
 * Checks simulated runs and prepared saves, partly by running the executable and partly by calling
 * the game's code in this process. Prepared saves are read back through `save show`, so the writer
 * is tested against the command's own reader. A level that is not won is a result, reported with
 * exit code 0, while refused options give 2 and a save that cannot be prepared gives 1.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/AppTypes.h"
#include "app/autopilot/PlayReport.h"
#include "app/simulate/PreparedSave.h"
#include "platform/storage/DataFolder.h"
#include "state/data/RemoteConfigs.h"
#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;

// A run's data folder: the save stands at its level, every level before it completed, and
// the remote configuration's cache names the variants; the game reads both as its own.
TEST(Simulate, APreparedSaveStandsAtItsLevelWithItsVariants) {
  Corvans::App::RegisterAppTypes();
  TestSupport::TempDir data;
  std::string error;
  // The values in braces are the level, the balance variant, the levels variant, the money and the
  // hard currency, as the checks below read them back.
  ASSERT_TRUE(Corvans::App::Simulate::WritePreparedSave(std::string(CORVANS_SOURCE_DIR) + "/assets",
                                                        data.Path().string(),
                                                        {3, "variant_a", "variant_b", 1500, 7}, error))
      << error;
  auto show = RunCommand({CORVANS_EXECUTABLE, "save", "show", "--data-dir", data.Path().string()});
  ASSERT_EQ(show.exitCode, 0) << show.err;
  const nlohmann::json save = nlohmann::json::parse(show.out);
  EXPECT_EQ(save["CurrentLevel"], 3);
  EXPECT_EQ(save["Money"], 1500) << "the purse a player arrives with";
  EXPECT_EQ(save["HardCurrency"], 7);
  // Levels count from zero, so level 3 needs four records: 0 to 2 completed and 3 still open.
  ASSERT_EQ(save["Levels"].size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(save["Levels"][i]["Completed"].get<bool>(), i < 3) << i;
  // LoadConfig runs in this process, not in the child, so the data folder must point at the
  // prepared one before the call.
  Platform::DataFolder::SetPath(data.Path());
  std::shared_ptr<Corvans::Data::RemoteConfigs> remote = Corvans::Data::RemoteConfigs::LoadConfig();
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->BalanceVariant, "variant_a");
  EXPECT_EQ(remote->LevelsVariant, "variant_b");
}

// Every run is bounded in simulated time and ends in the table: one that does not end is a
// loss with its reason, a level outside the order too; the progress bar goes to stderr.
TEST(Simulate, PrintsPerLevelRunsWithTheReasonsOfTheirLosses) {
  // Both ends of the range count: levels 1 and 2 with two runs each make the 4 of "4/4 runs". Five
  // seconds are too few for a win, so the runs all end at the limit with the same reason.
  auto r = RunCommand({CORVANS_EXECUTABLE, "simulate", "--levels", "1-2", "--runs", "2", "--jobs", "2", "--max-seconds",
                       "5", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("4/4 runs\n"), std::string::npos) << r.err;
  const nlohmann::json table = nlohmann::json::parse(r.out);
  ASSERT_EQ(table["levels"].size(), 2u);
  for (const nlohmann::json& row : table["levels"]) {
    EXPECT_EQ(row["runs"], 2);
    EXPECT_EQ(row["scene"], "Campaign_01");
    EXPECT_EQ(row["wins"], 0);
    // Without a win there is nothing to take a median of, so the field is null rather than a
    // misleading 0.
    EXPECT_TRUE(row["median_seconds_to_finish"].is_null());
    EXPECT_EQ(row["losses"]["did not end within 5 s of simulated time"], 2) << row.dump();
  }
  auto outside = RunCommand({CORVANS_EXECUTABLE, "simulate", "--levels", "99999", "--runs", "1"});
  ASSERT_EQ(outside.exitCode, 0) << outside.err;
  EXPECT_NE(outside.out.find("level 99999: 1 run(s) not won: level 99999 is outside the order"), std::string::npos)
      << outside.out;
}

TEST(Simulate, BadOptionsAreRefusedInOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--levels", "3-1"}, {"--runs", "0"}, {"--variant", "variant_c"}, {"--order", "x"}, {"--jobs"},
      {"--money", "-5"},   {"--frobnicate"}};
  for (const auto& c : cases) {
    std::vector<std::string> argv = {CORVANS_EXECUTABLE, "simulate"};
    argv.insert(argv.end(), c.begin(), c.end());
    auto r = RunCommand(argv);
    EXPECT_EQ(r.exitCode, 2) << c[0];
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(r.err.rfind("corvans simulate: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  auto autoplay = RunCommand({CORVANS_EXECUTABLE, "--autoplay-levels", "2"});
  EXPECT_EQ(autoplay.exitCode, 2);
  EXPECT_EQ(autoplay.err, "corvans: --autoplay-levels and --autoplay-report need --autoplay\n");
}

// The money counter as the autopilot reads it: exact below ten thousand, short above.
TEST(Simulate, TheAutopilotReadsTheMoneyCounter) {
  using Corvans::App::Autopilot::PlayReport;
  // K multiplies by a thousand and M by a million, so 1.25M gives 1250000. Text that is no amount
  // gives -1, which keeps it apart from a real 0.
  const std::pair<const char*, long long> cases[] = {{"0", 0},        {"1250", 1250}, {"12.5K", 12500}, {"1.25M", 1250000},
                                                     {"100K", 100000}, {"", -1},       {"abc", -1},      {"12X", -1}};
  for (const auto& [text, value] : cases) EXPECT_EQ(PlayReport::ParseMoney(text), value) << text;
}

// `corvans save prepare` writes the same save into a new folder, and never over a folder that
// holds anything.
TEST(Simulate, SavePrepareWritesANewFolderAndNeverOverwrites) {
  TestSupport::TempDir out;
  const std::string folder = (out.Path() / "level2").string();
  auto made = RunCommand({CORVANS_EXECUTABLE, "save", "prepare", "--level", "2", "--data-dir", folder});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.out, "level 2 (scene Campaign_01) prepared in " + folder + "\n");
  auto show = RunCommand({CORVANS_EXECUTABLE, "save", "show", "--data-dir", folder});
  EXPECT_EQ(nlohmann::json::parse(show.out)["CurrentLevel"], 2) << show.out;
  out.Write("used/save_DataGameState3.json", "{\"Money\": 5}");
  auto used = RunCommand({CORVANS_EXECUTABLE, "save", "prepare", "--level", "2", "--data-dir", (out.Path() / "used").string()});
  EXPECT_EQ(used.exitCode, 1);
  EXPECT_NE(used.err.find("is not empty; nothing was written"), std::string::npos) << used.err;
  // The message alone would not prove that the old save survived, so its text is compared too.
  EXPECT_EQ(out.Read("used/save_DataGameState3.json"), "{\"Money\": 5}");
  // Folder x does not exist yet, so the refusal can only be about the level, not about what the
  // folder holds.
  auto outside = RunCommand({CORVANS_EXECUTABLE, "save", "prepare", "--level", "99999", "--data-dir", (out.Path() / "x").string()});
  EXPECT_EQ(outside.exitCode, 1);
  EXPECT_NE(outside.err.find("outside the order"), std::string::npos) << outside.err;
}
