/*
 * Runs the built executable against temporary data folders and checks the analytics command that
 * reads back stored events. The first test lets the game itself write the events over three
 * launches, the second fills a store by hand with known times and values, and the third goes
 * through exit codes. The steps within a test depend on their order, since they share one data
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/analytics/EventStore.h"
#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;

namespace {
TestSupport::CommandResult Game(const TestSupport::TempDir& data) {
  // Past the start-up scene's waits (4 s of frames) into the menu.
  return RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "400", "--data-dir", data.Path().string()});
}

// --data-dir goes in last, so args may open with a subcommand such as funnel or with options
// alone; empty args list the stored events unfiltered.
TestSupport::CommandResult Tool(const TestSupport::TempDir& data, std::vector<std::string> args) {
  std::vector<std::string> argv{CORVANS_EXECUTABLE, "analytics"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back("--data-dir");
  argv.push_back(data.Path().string());
  return RunCommand(argv);
}

// Counts newline characters, so a last line without one is not counted.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The lines of events a launch itself reports (install, sessions, days), not those of the level
// a new player is taken into.
size_t LaunchLines(const std::string& text) {
  size_t n = 0;
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, end - at, "") != 0 && text.substr(at, end - at).find(" game_") == std::string::npos) ++n;
  }
  return n;
}
}  // namespace

TEST(AnalyticsCommand, TheGameLeavesItsLaunchEventsForTheTool) {
  TestSupport::TempDir data;
  auto run = Game(data);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto events = Tool(data, {"events", "--service", "metrics"});
  ASSERT_EQ(events.exitCode, 0) << events.err;
  EXPECT_NE(events.out.find("  metrics      bi_install  {\"level_number\":\"\",\"coins\":200"), std::string::npos) << events.out;
  EXPECT_NE(events.out.find("sessions_start_1  {}"), std::string::npos);
  EXPECT_NE(events.out.find("day_1_session  {}"), std::string::npos);

  auto json = Tool(data, {"--json", "--name", "bi_*"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  auto list = nlohmann::json::parse(json.out);
  // The four entries are one for each service that receives bi_install. The attribution service is
  // not among them, as its own listing below holds just two other events.
  ASSERT_EQ(list.size(), 4u) << "bi_install, once per service";
  EXPECT_EQ(list[0]["session"], 1);
  EXPECT_EQ(list[2]["service"], "event_log");
  // The same amount is a bare number in the metrics event above and a string in the event_log one.
  EXPECT_EQ(list[2]["parameters"]["coins"], "200");
  EXPECT_EQ(list[0]["parameters"]["ventrix_device_id"].get<std::string>().size(), 36u);
  auto attribution = Tool(data, {"--service", "attribution"});
  EXPECT_EQ(Lines(attribution.out), 2u) << "sessions_start_1 and day_1_session";

  // A second launch shortly after: same session and day, so no launch event again (the new
  // player is taken into the tutorial level again, whose events are its own); with consent
  // declined, nothing new at all.
  const size_t before = LaunchLines(Tool(data, {}).out);
  ASSERT_EQ(Game(data).exitCode, 0);
  EXPECT_EQ(LaunchLines(Tool(data, {}).out), before) << "no install, session or day event the second time";
  // Taken after the second launch as the baseline for the third. Here every line counts, because
  // declined consent must hold back level events too.
  const size_t all = Lines(Tool(data, {}).out);
  // The edited preferences make a new session, a new day and a first launch due, so it is the
  // declined consent that has to keep the count unchanged.
  auto prefs = nlohmann::json::parse(data.Read("prefs.json"));
  prefs["share_analytics_data"] = 0;
  prefs["session_id_time"] = "0";       // a new session,
  prefs["last_session_day"] = "0";      // a new day,
  prefs.erase("session_id");            // even a first launch
  data.Write("prefs.json", prefs.dump());
  ASSERT_EQ(Game(data).exitCode, 0);
  EXPECT_EQ(Lines(Tool(data, {}).out), all) << "consent declined leaves nothing new";
}

TEST(AnalyticsCommand, FiltersAndFunnel) {
  TestSupport::TempDir data;
  {
    // The store lives only in this block, so it is destroyed before the tool opens the file.
    Platform::EventStoreOptions o;
    o.File = data.Path() / "analytics.db";
    Platform::EventStore store(o);
    auto push = [&](int64_t t, int64_t session, const char* service, const char* name, const char* p) {
      store.Push({t, session, service, name, p});
    };
    const int64_t day = 1740787200000;  // 2025-03-01T00:00:00Z
    push(day + 1000, 1, "metrics", "game_start_level", R"({"level_number":"1"})");
    // The same start under a second service: the funnel must still report started 1 for this
    // level, not 2.
    push(day + 1000, 1, "event_log", "game_start_level", R"({"level_number":"1"})");
    push(day + 2000, 1, "metrics", "game_increase_currency",
         R"({"level_number":"1","currency_plus":50,"currency_type":"coins"})");
    // Gems must stay out of the coins figure, which is 50 and not 57.
    push(day + 2500, 1, "metrics", "game_increase_currency",
         R"({"level_number":"1","currency_plus":7,"currency_type":"gems"})");
    push(day + 3000, 1, "metrics", "game_complete_level", R"({"level_number":"1"})");
    // Level 10 is stored before level 2 at the same time, so neither storage order nor text order
    // would give the expected 1, 2, 10.
    push(day + 86400000, 2, "metrics", "game_start_level", R"({"level_number":"10"})");
    push(day + 86400000, 2, "metrics", "game_start_level", R"({"level_number":"2"})");
    push(day + 86400001, 2, "metrics", "game_increase_currency",
         R"({"level_number":"2","currency_plus":25,"currency_type":"coins"})");
  }
  auto funnel = Tool(data, {"funnel"});
  ASSERT_EQ(funnel.exitCode, 0) << funnel.err;
  EXPECT_NE(funnel.out.find("sessions: 2"), std::string::npos) << funnel.out;
  auto json = nlohmann::json::parse(Tool(data, {"funnel", "--json"}).out);
  EXPECT_EQ(json["sessions"], 2);
  ASSERT_EQ(json["levels"].size(), 3u);
  EXPECT_EQ(json["levels"][0].dump(), R"({"coins":50,"completed":1,"level":"1","started":1})") << "metrics only, coins only";
  EXPECT_EQ(json["levels"][1]["level"], "2") << "levels in numeric order";
  EXPECT_EQ(json["levels"][2]["level"], "10");

  struct Case {
    std::vector<std::string> args;
    size_t lines;
  } cases[] = {
      {{}, 8},
      {{"--name", "game_start_*"}, 4},
      {{"--session", "2"}, 3},
      {{"--from", "2025-03-02"}, 3},
      {{"--to", "2025-03-01"}, 5},
      {{"--from", "2025-03-01T00:00:02", "--to", "2025-03-01T00:00:02"}, 1},
      {{"--from", "1740787202000", "--to", "1740787202500"}, 2},
      {{"--service", "event_log"}, 1},
  };
  // Both ends of a range are inclusive. A bare date as --to covers its whole day, which gives the
  // 5 events of the first day, while a time means that exact instant: --to 00:00:02 takes the
  // event at 2000 ms and leaves out the one at 2500 ms.
  for (const Case& c : cases) {
    auto r = Tool(data, c.args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), c.lines) << testing::PrintToString(c.args) << "\n" << r.out;
  }
}

TEST(AnalyticsCommand, ExitCodes) {
  TestSupport::TempDir data;
  auto none = Tool(data, {});
  EXPECT_EQ(none.exitCode, 1);
  {
    Platform::EventStoreOptions o;
    o.File = data.Path() / "empty.db";
    Platform::EventStore store(o);
    // The only event has no session, so the funnel for session 5 below finds nothing.
    store.Push({1, std::nullopt, "metrics", "x", "{}"});
  }
  std::filesystem::rename(data.Path() / "empty.db", data.Path() / "analytics.db");
  EXPECT_EQ(Tool(data, {"--name", "nothing"}).exitCode, 1) << "no matching event";
  EXPECT_EQ(Tool(data, {"funnel", "--session", "5"}).exitCode, 1);
  std::filesystem::remove(data.Path() / "analytics.db");
  EXPECT_NE(none.err.find("no event store"), std::string::npos);
  auto missing = RunCommand({CORVANS_EXECUTABLE, "analytics", "--data-dir", (data.Path() / "nowhere").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "nowhere")) << "looking creates nothing";
  data.Write("analytics.db", "not a database");
  auto broken = Tool(data, {});
  // Status 2 marks a store that cannot be read, apart from 1 for no store or no matching event.
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_EQ(data.Read("analytics.db"), "not a database") << "the tool changes nothing";
  for (std::vector<std::string> bad : {std::vector<std::string>{"--session", "two"}, {"--from", "March"},
                                        {"--to", "2025-03-01T00:00:02.5"}, {"--service", "x"}, {"purge"}, {"--colour"},
                                        {"--name"}})
    EXPECT_EQ(Tool(data, bad).exitCode, 2) << testing::PrintToString(bad);
  auto help = RunCommand({CORVANS_EXECUTABLE, "analytics", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("funnel"), std::string::npos);
}
