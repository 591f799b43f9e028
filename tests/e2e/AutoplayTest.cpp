// The whole game played by the autopilot, as a player plays it: through the executable,
// headless, in real data folders. Each run is bounded by --frames in simulated time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/simulate/PreparedSave.h"
#include "app/AppTypes.h"
#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;

namespace {
std::string Assets() { return std::string(CORVANS_SOURCE_DIR) + "/assets"; }

// A data folder whose save stands at `level`, written by the game's save code.
void PrepareLevel(const TestSupport::TempDir& data, int level) {
  Corvans::App::RegisterAppTypes();
  std::string error;
  ASSERT_TRUE(Corvans::App::Simulate::WritePreparedSave(Assets(), data.Path().string(), {level, "main", "default"}, error))
      << error;
}

nlohmann::json SaveOf(const TestSupport::TempDir& data) {
  auto show = RunCommand({CORVANS_EXECUTABLE, "save", "show", "--data-dir", data.Path().string()});
  EXPECT_EQ(show.exitCode, 0) << show.err;
  return nlohmann::json::parse(show.out, nullptr, false);
}

nlohmann::json ReportOf(const TestSupport::TempDir& data) {
  return nlohmann::json::parse(data.Read("report.json"), nullptr, false);
}

// "frame N hash H" of --hash-every, the run's last state.
std::string HashLine(const std::string& out) {
  const size_t at = out.rfind("frame ");
  return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

TestSupport::CommandResult Autoplay(const TestSupport::TempDir& data, std::vector<std::string> extra) {
  std::vector<std::string> argv = {CORVANS_EXECUTABLE, "--headless", "--autoplay", "--data-dir", data.Path().string(),
                                   "--autoplay-report", (data.Path() / "report.json").string(), "--log-level", "warning"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return RunCommand(argv);
}
}  // namespace

// From a fresh data folder the autopilot passes the start-up scene and lands in the tutorial,
// walking it; from a save at level 1 it taps the map's Play and plays the level.
TEST(Autoplay, PlaysFromAFreshFolderIntoTheTutorialAndFromTheMapIntoTheNextLevel) {
  TestSupport::TempDir fresh, saved;
  auto first = Autoplay(fresh, {"--frames", "1500", "--seed", "1"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  nlohmann::json report = ReportOf(fresh);
  ASSERT_EQ(report["levels"].size(), 1u) << report.dump();
  EXPECT_EQ(report["levels"][0]["scene"], "Tutorial");

  PrepareLevel(saved, 1);
  auto map = Autoplay(saved, {"--frames", "900", "--seed", "1", "--scene", "Menu"});
  ASSERT_EQ(map.exitCode, 0) << map.err;
  report = ReportOf(saved);
  ASSERT_EQ(report["levels"].size(), 1u) << report.dump() << map.err;
  EXPECT_EQ(report["levels"][0]["scene"], "Campaign_01");
}

namespace {
// The state hash after a level-1 run into its first base's fight.
std::string SeededRun(const char* seed) {
  TestSupport::TempDir data;
  PrepareLevel(data, 1);
  auto r = Autoplay(data, {"--scene", "Campaign_01", "--frames", "2400", "--seed", seed, "--hash-every", "2400"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return HashLine(r.out);
}
}  // namespace

// The autopilot's choices and the game's randomness follow the seed: the same seed plays the
// same run to the same state hash.
TEST(Autoplay, TheSameSeedPlaysTheSameRun) {
  const std::string a = SeededRun("5"), b = SeededRun("5");
  EXPECT_EQ(a.rfind("frame 2400 hash ", 0), 0u) << a;
  EXPECT_EQ(a, b);
}

// Another seed plays another run: the first base's fight draws from it.
TEST(Autoplay, AnotherSeedPlaysAnotherRun) {
  EXPECT_NE(SeededRun("5"), SeededRun("6"));
}

// What the autopilot does reaches the game by the device road only, so its run, recorded, replays
// without it to the same state hash: from a fresh folder through the start-up scene, the
// menu and into the tutorial, its joystick drags included.
TEST(Autoplay, ARecordedAutoplayRunReplaysToTheSameStateHash) {
  TestSupport::TempDir data, out;
  const std::string recording = (out.Path() / "autoplay.replay").string();
  auto recorded = Autoplay(data, {"--frames", "2400", "--seed", "9", "--record", recording});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const std::string text = out.Read("autoplay.replay");
  for (const char* line : {" down 0 ", " move 0 ", "\nend 2400 "}) EXPECT_NE(text.find(line), std::string::npos) << line;
  auto replay = RunCommand({CORVANS_EXECUTABLE, "--headless", "--replay", recording});
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_NE(replay.err.find("replay matched its recording: 2400 frames"), std::string::npos) << replay.err;
}

// A new player reaches level 2: the autopilot wins the tutorial, which opens level 1 at once,
// and wins level 1; then it closes the game on the map. The save shows both levels completed
// and more money than a new player starts with.
TEST(Autoplay, ANewPlayerReachesLevelTwo) {
  TestSupport::TempDir data;
  // Twenty minutes of simulated time at most.
  auto r = Autoplay(data, {"--autoplay-levels", "2", "--frames", "72000", "--seed", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json report = ReportOf(data);
  EXPECT_EQ(report["stopped"], "levels") << report.dump();
  ASSERT_EQ(report["levels"].size(), 2u) << report.dump();
  EXPECT_EQ(report["levels"][0]["scene"], "Tutorial");
  const nlohmann::json save = SaveOf(data);
  ASSERT_TRUE(save.is_object());
  ASSERT_GE(save["Levels"].size(), 3u) << save.dump();
  EXPECT_TRUE(save["Levels"][0]["Completed"].get<bool>());
  EXPECT_TRUE(save["Levels"][1]["Completed"].get<bool>());
  EXPECT_EQ(save["CurrentLevel"], 2);
  TestSupport::TempDir fresh;
  PrepareLevel(fresh, 0);
  EXPECT_GT(save["Money"].get<long long>(), SaveOf(fresh)["Money"].get<long long>());
  EXPECT_GT(report["levels"][1]["money_earned"].get<long long>(), 0);
}

// Bonus missions end on their own result dialogs, which the report reads as a player would:
// a night mission (level 5) and a helicopter mission (level 8) won from the map.
TEST(Autoplay, BonusMissionsAreReportedByTheirResultDialogs) {
  for (int level : {5, 8}) {
    SCOPED_TRACE(level);
    TestSupport::TempDir data;
    PrepareLevel(data, level);
    auto r = Autoplay(data, {"--autoplay-levels", "1", "--frames", "36000", "--seed", "1", "--scene", "Menu"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json report = ReportOf(data);
    ASSERT_EQ(report["levels"].size(), 1u) << report.dump();
    EXPECT_EQ(report["levels"][0]["outcome"], "won") << report.dump();
    EXPECT_TRUE(SaveOf(data)["Levels"][static_cast<size_t>(level)]["Completed"].get<bool>());
  }
}
