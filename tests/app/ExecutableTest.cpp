/*
 * Checks the game from outside, by running the executable headless and reading its exit code, its
 * output streams and the files it leaves; the option parser alone is called in this process.
 * Repeatability is tested by comparing the text of whole runs, with the state hash standing for
 * the state of the game. In these tests exit code 2 means that arguments or assets were refused,
 * and 1 that a folder or file could not be used. Runs that get as far as playing are given a
 * temporary data folder, which keeps a player's own saves out of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;

namespace {
std::string HashLine(const std::string& log) {
  // The label "state hash " is 11 characters and the hash 16 hexadecimal digits, hence 27. A log
  // without the label gives an empty string, so callers must rule that out before an equality
  // means anything.
  size_t at = log.find("state hash ");
  return at == std::string::npos ? "" : log.substr(at, 27);
}
}  // namespace

TEST(CommandLine, RejectsBadOptionsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},      {{"--frames", "ten"}, "expects a whole number"},
      {{"--frames", "-3"}, "must not be negative"},  {{"--log-level", "loud"}, "--log-level expects"},
      {{"--fly"}, "unknown option '--fly'"},         {{"--hash-every", "0"}, "positive number of frames"},
      {{"--render-scale", "0.1"}, "from 0.25 to 1"}, {{"--render-scale", "big"}, "from 0.25 to 1"},
  };
  for (const Case& c : cases) {
    try {
      Corvans::App::ParseOptions(c.args);
      // Reached only when the parser accepts the bad arguments. An exception of another type is
      // not caught here and fails the test too.
      ADD_FAILURE() << c.reason;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  auto o = Corvans::App::ParseOptions({"--headless", "--frames", "5", "--seed", "9", "--scene", "Demo"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 5);
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_EQ(o.scene, "Demo");
}

TEST(Executable, TwoHeadlessRunsWithTheSameSeedAreIdentical) {
  TestSupport::TempDir data1, data2, data3;
  // Runs a and b each get their own folder, so the second cannot start from progress saved by the
  // first.
  auto run = [](const TestSupport::TempDir& d, const char* seed, const char* scene) {
    auto r = RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "400", "--seed", seed, "--data-dir",
                         d.Path().string(), "--scene", scene});
    // The data folders differ by name; everything else must be the same.
    for (size_t at; (at = r.err.find(d.Path().string())) != std::string::npos;)
      r.err.replace(at, d.Path().string().size(), "DATA");
    return r;
  };
  auto a = run(data1, "7", "0"), b = run(data2, "7", "0");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.err, b.err);
  // Two equal logs would also match if neither held a hash, so its presence is checked separately.
  EXPECT_NE(HashLine(a.err), "");
  EXPECT_NE(a.err.find("[Startup]-[InitGameController] : LoadNextScene 3"), std::string::npos);
  EXPECT_NE(a.err.find("[Menu]-[MapController]"), std::string::npos) << "the start-up scene opens the menu";

  auto demo7 = run(data3, "7", "Demo"), demo8 = run(data3, "8", "Demo");
  EXPECT_NE(demo7.err.find("[Demo]-[CounterA] : received tick 60"), std::string::npos) << "signals flow in the demo";
  EXPECT_NE(HashLine(demo7.err), HashLine(demo8.err)) << "the seed reaches the game";
  EXPECT_NE(demo7.err.find("[Demo]-[DemoSettings] : scene ends"), std::string::npos)
      << "scene end reached the registry";
}

TEST(Executable, BadArgumentsAndBrokenAssetsExitWithAOneLineReason) {
  TestSupport::TempDir assets;
  assets.Write("build.json", R"({"scenes": [{"name": "S", "file": "s.json"}]})");
  // Tools is given as the number 3, which the loader refuses. The expected message leads from the
  // file through the object and component to the field, so an author can find the mistake.
  assets.Write("s.json",
               R"({"objects": [{"name": "A", "components": [{"type": "SceneStarter", "Tools": 3}]}]})");
  auto broken =
      RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "1", "--assets", assets.Path().string()});
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(
      broken.err.find("corvans: broken assets: s.json: object 'A', component 'SceneStarter', field 'Tools'"),
      std::string::npos)
      << broken.err;
  auto bad = RunCommand({CORVANS_EXECUTABLE, "--frames", "x"});
  EXPECT_EQ(bad.exitCode, 2);
  // The whole of standard error is compared, so extra log lines would fail this as surely as a
  // changed message.
  EXPECT_EQ(bad.err, "corvans: --frames expects a whole number, got 'x'\n");
  auto missing = RunCommand({CORVANS_EXECUTABLE, "--headless", "--scene", "Nowhere", "--frames", "1"});
  EXPECT_EQ(missing.exitCode, 2);
  auto help = RunCommand({CORVANS_EXECUTABLE, "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

// A state-hash checkpoint every N frames: two runs with the same seed print the same lines, so
// the first frame where two runs part is found by comparing them; another seed parts them.
TEST(Executable, HashCheckpointsCompareTwoRunsFrameByFrame) {
  TestSupport::TempDir data;
  auto run = [&](const char* seed) {
    return RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "90", "--seed", seed, "--scene",
                       "BenchFight", "--hash-every", "30", "--data-dir", data.Path().string()});
  };
  auto a = run("3"), b = run("3"), c = run("4");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  std::vector<std::string> lines;
  // Splits standard output at newlines; text after the last newline is dropped, so a checkpoint
  // counts only once its line is finished.
  for (size_t at = 0, end; (end = a.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(a.out.substr(at, end - at));
  // 90 frames with a checkpoint every 30 give lines for frames 30, 60 and 90.
  ASSERT_EQ(lines.size(), 3u) << a.out;
  for (size_t i = 0; i < lines.size(); ++i) {
    // "frame 30 hash " is 14 characters. The fixed length holds because the three frame numbers
    // have two digits; a run of 100 frames or more would need it worked out per line.
    EXPECT_EQ(lines[i].substr(0, 14), "frame " + std::to_string(30 * (i + 1)) + " hash ") << lines[i];
    EXPECT_EQ(lines[i].size(), 14 + 16) << "sixteen hexadecimal digits";
  }
  EXPECT_NE(lines[0], lines[1]) << "the fight moves";
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
}

// Headless, the debug layer of the last frame is text: the fight's colliders, its contacts and
// its navigation mesh and agents.
TEST(Executable, DumpsTheDebugLayerAsText) {
  TestSupport::TempDir data;
  const std::string file = (data.Path() / "debug.txt").string();
  auto r = RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "30", "--scene", "BenchFight",
                       "--debug-dump", file, "--data-dir", data.Path().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string text = data.Read("debug.txt");
  // A leading newline in a fragment ties it to the start of a line, so the word cannot match in
  // the middle of another entry.
  for (const char* expected :
       {"collider box solid '[SCENE]/Crate 0' center (-9.00, 0.50, -1.00)",
        "collider capsule trigger '[FIGHT]/", "\ncontact '", "\nnavmesh polygons ", "\nagent '[FIGHT]/"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // The parent folder "missing" is never created, so opening the file fails for any user, even one
  // whom permissions would not stop.
  auto unwritable =
      RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "1", "--debug-dump",
                  (data.Path() / "missing" / "debug.txt").string(), "--data-dir", data.Path().string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("corvans: no debug dump written: cannot write"), std::string::npos)
      << unwritable.err;
}

// A session whose progress cannot be kept does not start, and an empty folder name does not
// fall back to the player's own saves.
TEST(Executable, AnEmptyOrUnusableDataFolderStopsTheGameBeforeAnythingIsPlayed) {
  TestSupport::TempDir xdg, data;
  // Child processes inherit this variable, so the default data location becomes an empty temporary
  // folder. A fallback to it would leave a "corvans" folder there, which is what the check after
  // the loop looks for.
  setenv("XDG_DATA_HOME", xdg.Path().c_str(), 1);
  // Both the game itself and the save command must refuse the empty name, and in the same words.
  for (auto args : {std::vector<std::string>{CORVANS_EXECUTABLE, "--headless", "--frames", "5", "--data-dir", ""},
                    std::vector<std::string>{CORVANS_EXECUTABLE, "save", "show", "--data-dir", ""}}) {
    auto r = RunCommand(args);
    EXPECT_EQ(r.exitCode, 2) << args[1];
    EXPECT_NE(r.err.find("--data-dir needs a folder, got an empty name\n"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(xdg.Path() / "corvans")) << "the default folder was not touched";

  // A plain file used as a parent makes creating the folder fail, whoever runs the test. /sys
  // covers the other path: it exists already, but its file system accepts no new files, so the
  // failure comes at the write.
  data.Write("file", "not a folder");
  struct Case {
    std::string dir;
    const char* reason;
  } cases[] = {{(data.Path() / "file" / "corvans").string(), "cannot create the data folder"},
               {"/sys", "cannot write to the data folder /sys"}};
  for (const Case& c : cases) {
    auto r = RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "30", "--data-dir", c.dir});
    EXPECT_EQ(r.exitCode, 1) << c.dir;
    EXPECT_NE(r.err.find(std::string("corvans: ") + c.reason), std::string::npos) << r.err;
    // The start-up scene logs under this tag in a normal run, so its absence shows that the game
    // stopped before loading it.
    EXPECT_EQ(r.err.find("[Startup]"), std::string::npos) << "no scene started: " << r.err;
  }
}
