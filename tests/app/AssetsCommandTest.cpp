/*
 * Runs the assets check command on the shipped content, on a deliberately damaged copy and with
 * various arguments. The helpers read a JSON file, return references into it so that a test can
 * edit objects in place, and write it back. The damaged copy gets faults spread over two scenes
 * and two level configs, and the report is then compared both ways: expected lines must appear,
 * and problems in other files must not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;

namespace {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

const std::string kAssets = std::string(CORVANS_SOURCE_DIR) + "/assets";

ordered_json Read(const fs::path& p) {
  std::ifstream in(p);
  return ordered_json::parse(in);
}
void Write(const fs::path& p, const ordered_json& j) {
  // The stream is a temporary, so the file is closed when this statement ends and the command can
  // read it in full.
  std::ofstream(p) << j.dump(1);
}

// Returns a reference into list, so assigning through it edits the document; adding to or erasing
// from that array can invalidate it. A missing name throws, which fails the test.
ordered_json& Named(ordered_json& list, const std::string& name) {
  for (auto& o : list)
    if (o.value("name", "") == name) return o;
  throw std::runtime_error("no " + name);
}
// index counts from 0 while the report counts from 1: Layout(scene, 2) is the one reported as
// Level 3. Base below follows the same rule.
ordered_json& Layout(ordered_json& scene, int index) {
  return Named(scene["objects"], "Levels")["children"][index];
}
ordered_json& Base(ordered_json& layout, int index) {
  return Named(layout["children"], "Enemies")["children"][index];
}
}  // namespace

// The shipped content: nothing wrong, and every scene the orders name is in the build.
TEST(AssetsCommand, TheShippedAssetsHaveNothingWrong) {
  auto r = RunCommand({CORVANS_EXECUTABLE, "assets", "check", "--assets", kAssets});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out.rfind("0 problem(s), 0 note(s)", 0), 0u) << r.out;
}

// One copy of the assets with one fault of each kind the check is there for; each is reported
// with its file and object path, and nothing else is.
TEST(AssetsCommand, EachKindOfBrokenContentIsReportedWhereItIs) {
  TestSupport::TempDir dir;
  const fs::path assets = dir.Path() / "assets";
  fs::copy(kAssets, assets, fs::copy_options::recursive);

  // A block whose template is gone: the scene cannot be played either.
  const fs::path brokenFile = assets / "scenes/Campaign_03.json";
  ordered_json broken = Read(brokenFile);
  // This one fault gives two expected problems: the block itself, and level 12 of the order, whose
  // layout cannot be set up.
  Named(Layout(broken, 0)["children"], "Level Blocks")["children"][0]["template"] =
      "templates/blocks/Gone.json";
  Write(brokenFile, broken);

  const fs::path sceneFile = assets / "scenes/Campaign_02.json";
  ordered_json scene = Read(sceneFile);
  // A barrier without its carved obstacle.
  for (auto& c : Base(Layout(scene, 1), 1)["children"])
    if (c["name"] == "BaseStopper") c["components"].erase(2);
  // A wall across the way to the first base.
  Layout(scene, 2)["children"].push_back({{"name", "Landslide"},
                                          {"position", {0, 1, 40}},
                                          {"components", {{{"type", "BoxCollider"}, {"Size", {40, 2, 1}}}}}});
  // A gap beside a gate, and a wave that starts outside the ground.
  for (auto& c : Base(Layout(scene, 3), 0)["children"]) {
    // Moves one part 3 units along x, which opens the gap reported as the barrier leaving the way
    // on open.
    if (c["name"] == "Back Left") c["position"][0] = c["position"][0].get<float>() + 3;
    if (c["name"] == "Waves") c["children"][0]["children"][0]["position"] = {40, 0, 0};
  }
  // A wave whose paths were all deleted, and a base site that lost its component.
  for (auto& c : Base(Layout(scene, 0), 0)["children"])
    if (c["name"] == "Waves") c["children"][0].erase("children");
  // Component 1 of this base site is its EnemyBase, as the expected line shows; the index relies
  // on the order of components in the scene file.
  Base(Layout(scene, 1), 0)["components"].erase(1);
  Write(sceneFile, scene);

  auto level = [&](int i) {
    // Fits one-digit levels: 7 gives Level_07.json, while 10 would give Level_010.json.
    return assets / ("configs/levels/campaign/Level_0" + std::to_string(i) + ".json");
  };
  ordered_json l7 = Read(level(7));
  l7["LevelIndexOnScene"] = 6;
  Write(level(7), l7);
  ordered_json l2 = Read(level(2));
  // Two faults in one file. Both are expected under the changed mission name, since the report
  // labels a level with it.
  l2["SceneName"] = "Campaign_99";
  l2["MissionName"] = "Missions.Untold";
  Write(level(2), l2);

  auto r = RunCommand({CORVANS_EXECUTABLE, "assets", "check", "--assets", assets.string()});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  const char* expected[] = {
      "problem: scenes/Campaign_03.json: object 'Levels/Level 1/Level Blocks/Block 01 ",
      "problem: scenes/Campaign_03.json, layout 0 (level 12): the level controller set up no layout",
      "problem: scenes/Campaign_02.json: Levels/Level 2/Enemies/Base 2/BaseStopper: the barrier has no "
      "carved obstacle",
      "problem: scenes/Campaign_02.json: Levels/Level 3/Enemies/Base 1: the base is not reachable on the "
      "navigation mesh from "
      "the level's RespawnPoint",
      "problem: scenes/Campaign_02.json: Levels/Level 4/Enemies/Base 1/BaseStopper: the barrier leaves the "
      "way on open",
      "problem: scenes/Campaign_02.json: Levels/Level 4/Enemies/Base 1/Waves/Wave 1/Path 1: the point is not "
      "on the navigation mesh",
      "problem: scenes/Campaign_02.json: Levels/Level 1/Enemies/Base 1/Waves/Wave 1: the wave has no path",
      "problem: scenes/Campaign_02.json: Levels/Level 2/Enemies/Base 1: the base site has no EnemyBase component",
      "problem: configs/levels/campaign/Level_07.json: LevelsDefault, level 7 (Missions.Level_6): its layout "
      "index 6 is missing "
      "from scenes/Campaign_02.json",
      "problem: configs/levels/campaign/Level_02.json: LevelsDefault, level 2 (Missions.Untold): the mission "
      "name Missions.Untold "
      "has no text",
      "problem: configs/levels/campaign/Level_02.json: LevelsDefault, level 2 (Missions.Untold): the scene "
      "Campaign_99 is not in the build",
  };
  // Each line is looked for as a substring, so the order of the report is free and an expected
  // text may stop short, as the first one does after Block 01.
  for (const char* line : expected)
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("problem: ", 0) != 0) continue;
    bool known = false;
    // The check goes by file name alone, so damage added to a further file needs that name here
    // too.
    for (const char* file : {"Campaign_02.json", "Campaign_03.json", "Level_02.json", "Level_07.json"})
      known = known || line.find(file) != std::string::npos;
    EXPECT_TRUE(known) << "nothing else is reported: " << line;
  }
}

TEST(AssetsCommand, ArgumentsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    int exit;
    const char* fragment;
  } cases[] = {
      {{"assets", "--help"}, 0, "usage: corvans assets check"},
      {{"assets", "check", "--help"}, 0, "Exit status: 0 nothing wrong"},
      {{"assets"}, 2, "expects a command"},
      {{"assets", "tidy"}, 2, "unknown command 'tidy'"},
      {{"assets", "check", "--fast"}, 2, "unknown option '--fast'"},
      {{"assets", "check", "--assets"}, 2, "--assets needs a folder"},
      {{"assets", "check", "--assets", "/nonexistent/assets"}, 2, "is not a folder"},
  };
  // Usage errors give 2, as does an assets folder that is not there, whereas faults found in the
  // content give 1 in the test above. The fragment may come from either output stream, as both are
  // joined.
  for (const Case& c : cases) {
    std::vector<std::string> argv = {CORVANS_EXECUTABLE};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = RunCommand(argv);
    EXPECT_EQ(r.exitCode, c.exit) << c.args.back();
    EXPECT_NE((r.out + r.err).find(c.fragment), std::string::npos) << r.out << r.err;
  }
}
