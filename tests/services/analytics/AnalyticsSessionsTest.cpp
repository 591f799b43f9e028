/*
 * Covers what analytics remembers between events and launches: session numbers, milestones, the
 * install time and the day of the last session. Time is not waited for; Backdate moves a stored
 * moment into the past, and the next call sees the longer gap. A milestone leaves five rows,
 * attribution first and then the four services of an ordinary event, while the one-day retention
 * goes to attribution alone. The last two tests cover the game state's currency events and the
 * memory an event allocates.
 */
#include <gtest/gtest.h>

#include "core/tools/DateTimeHelper.h"
#include "state/data/RemoteConfigs.h"
#include "tests/services/analytics/AnalyticsWorld.h"
#include "tests/state/StateWorld.h"

using namespace AnalyticsTests;
using Corvans::Controllers::Analytics;
using Platform::Preferences;

namespace {
constexpr int64_t kMinute = 60 * 1000;
// The order in which the services are told, which the lists are compared against.
const std::vector<std::string> kBare = {"metrics", "app_events", "event_log", "cloud"};

// What a milestone sends: the attribution service first, then the name alone to the others.
std::vector<std::string> MilestoneServices(const std::vector<Row>& rows, const std::string& name) {
  // Keeps the rows with the given name in the order sent, so the result shows which services got
  // the milestone, how often and in what order. Rows that carry parameters fail on the way.
  std::vector<std::string> out;
  for (const Row& r : rows) {
    if (r.name != name) continue;
    out.push_back(r.service);
    EXPECT_TRUE(r.parameters.empty()) << name << " to " << r.service;
  }
  return out;
}

std::vector<std::string> WithAttribution() {
  std::vector<std::string> s{"attribution"};
  s.insert(s.end(), kBare.begin(), kBare.end());
  return s;
}
}  // namespace

TEST(Analytics, NumbersSessionsByTheGapBetweenLookupsAcrossRestarts) {
  AnalyticsWorld w;
  EXPECT_TRUE(Analytics::FirstLaunch());
  EXPECT_EQ(Analytics::GetSessionId(), 1);
  EXPECT_FALSE(Analytics::FirstLaunch());
  EXPECT_EQ(MilestoneServices(w.Take(), "sessions_start_1"), WithAttribution());

  // The limit lies between the two gaps tried: 4 minutes keep session 1, and 6 minutes start
  // session 2.
  Backdate("session_id_time", 4 * kMinute);
  EXPECT_EQ(Analytics::GetSessionId(), 1) << "4 minutes apart: the same session";
  Backdate("session_id_time", 6 * kMinute);
  EXPECT_EQ(Analytics::GetSessionId(), 2) << "6 minutes apart: the next one";
  EXPECT_TRUE(w.Take().empty()) << "2 is no milestone";

  // A restart of the game: what is on disk is all there is.
  Backdate("session_id_time", 6 * kMinute);
  // Reload goes back to what is on disk, so the backdated moment must be saved first or it would
  // be lost.
  Preferences::Save();
  Preferences::Reload();
  EXPECT_EQ(Analytics::GetSessionId(), 3);
  // No Save this time. Had 3 not reached the disk, this would bring back session 2 with its old
  // moment, and the next lookup would number 3 again and send the milestone twice, giving 10 rows
  // instead of 5.
  Preferences::Reload();
  EXPECT_EQ(Analytics::GetSessionId(), 3) << "a new number is saved at once";
  auto rows = w.Take();
  EXPECT_EQ(MilestoneServices(rows, "sessions_start_3"), WithAttribution());
  EXPECT_EQ(rows.size(), 5u) << "once";

  // A look-up moment that cannot be read splits the session rather than merge two.
  Preferences::SetString("session_id_time", "yesterday");
  EXPECT_EQ(Analytics::GetSessionId(), 4);
  // Backdate reads the stored text as a number, so this also relies on the lookup above having
  // replaced "yesterday" with a real moment.
  Backdate("session_id_time", 6 * kMinute);
  EXPECT_EQ(Analytics::GetSessionId(), 5);
  EXPECT_EQ(MilestoneServices(w.Take(), "sessions_start_5"), WithAttribution());
}

TEST(Analytics, ANewSessionReportsTheExperimentSegment) {
  // The state world comes first and the analytics world is told not to choose a folder, so both
  // work on the same preferences and saved configuration.
  StateTests::StateWorld state;
  state.StartScene();
  AnalyticsWorld w(false);
  Corvans::Data::RemoteConfigs remote;
  remote.ABSegment = "seg_b";
  remote.Save();
  state.Helper().GameState().Money = 321;
  TestSupport::LogCapture logs;
  EXPECT_EQ(Analytics::GetSessionId(), 1);
  auto rows = w.Take();
  // The segment goes out before the session's milestone, which makes rows[0] the metrics row of
  // ab_segment.
  ASSERT_EQ(w.Names(rows, "metrics"), (std::vector<std::string>{"ab_segment", "sessions_start_1"}));
  const auto& p = rows[0].parameters;
  EXPECT_EQ(p["level_number"], "");
  EXPECT_EQ(p["coins"], 321) << "the game state's money";
  EXPECT_EQ(p["gems"], 0);
  EXPECT_EQ(p["session_id"], 1);
  EXPECT_EQ(p["segment_name"], "seg_b");
  EXPECT_TRUE(logs.Contains("[Analytics] : SESSION ID 1"));
  EXPECT_TRUE(logs.Contains("[Analytics] : AB SEGMENT: seg_b"));
}

TEST(Analytics, InstallAndLaunchEvents) {
  AnalyticsWorld w;
  Analytics::OnInstall(200);
  Analytics::OnInstallASO(R"({"campaign":"x"})");
  auto rows = w.Take();
  ASSERT_EQ(w.Names(rows, "metrics"), (std::vector<std::string>{"bi_install", "bi_install_aso"}));
  const auto& install = rows[0].parameters;
  EXPECT_EQ(install["level_number"], "");
  EXPECT_EQ(install["coins"], 200);
  EXPECT_EQ(install["session_id"], 1);
  EXPECT_EQ(install["sublevel_number"], "");
  EXPECT_EQ(install["ventrix_device_id"], w.recorders.Services().Attribution->DeviceId());
  // Each install event fills four rows, so the second one starts at row 4.
  EXPECT_EQ(rows[4].parameters["store_ad_json"], R"({"campaign":"x"})");
  EXPECT_EQ(rows[4].parameters["coins"], 0);
  EXPECT_TRUE(Preferences::HasKey("install_time"));
  EXPECT_TRUE(Analytics::FirstLaunch()) << "the install itself numbers no session";

  // The one-day retention: not within a day of the install, once after it, to attribution only.
  TestSupport::LogCapture logs;
  Analytics::OnStartAnySecondSession();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(logs.Contains("day_1_retention, Time span: 00:00:00, hours: 0"));
  // 25 hours, just past the one-day limit; the log writes it as 1.01:00:00, one day and one hour.
  Backdate("install_time", 25 * 60 * kMinute);
  Analytics::OnStartAnySecondSession();
  // The second call must add nothing, because the first has marked the retention as sent.
  Analytics::OnStartAnySecondSession();
  EXPECT_EQ(MilestoneServices(w.Take(), "day_1_retention"), std::vector<std::string>{"attribution"});
  EXPECT_TRUE(logs.Contains("Time span: 1.01:00:00, hours: 25"));

  // Removing the mark allows the retention to be sent again; removing the install time as well
  // leads to the unknown-time case.
  Preferences::DeleteKey("day1_retention_sent");
  Preferences::DeleteKey("install_time");
  Analytics::OnStartAnySecondSession();
  EXPECT_EQ(MilestoneServices(w.Take(), "day_1_retention"), std::vector<std::string>{"attribution"})
      << "an unknown install time sends it at once";
  EXPECT_TRUE(logs.Contains("OnStartAnySecondSession day_1_retention Unknown Install Time"));
}

TEST(Analytics, MilestonesAndTheDailySessionGoOutOnce) {
  AnalyticsWorld w;
  w.StartSession();
  // Level 7 is a milestone and 8 is not. The repeated 7 shows that a milestone sent once is
  // remembered.
  Analytics::OnGameTotalFinishedLevel(7);
  Analytics::OnGameTotalFinishedLevel(7);
  Analytics::OnGameTotalFinishedLevel(8);
  auto rows = w.Take();
  EXPECT_EQ(MilestoneServices(rows, "level_7_finished"), WithAttribution());
  EXPECT_EQ(rows.size(), 5u) << "7 again and 8 send nothing";

  Analytics::OnDaySession();
  Analytics::OnDaySession();
  EXPECT_EQ(MilestoneServices(w.Take(), "day_1_session"), WithAttribution()) << "once a local day";
  const int64_t today = Corvans::Helpers::DateTimeHelper::CurrentTimeSeconds();
  // Sets the stored day back by 86,400 seconds, so the next call sees yesterday and sends again.
  Preferences::SetString("last_session_day", std::to_string(today - 24 * 60 * 60));
  Analytics::OnDaySession();
  EXPECT_EQ(MilestoneServices(w.Take(), "day_1_session"), WithAttribution()) << "the next day again";
  EXPECT_EQ(Preferences::GetString("last_session_day"), std::to_string(today));
}

TEST(Analytics, TheGameStateReportsCurrenciesAndSessionsThroughIt) {
  StateTests::StateWorld state;
  state.StartScene();
  AnalyticsWorld w(false);
  auto& h = state.Helper();
  EXPECT_EQ(h.NewContext().SessionId, 1);
  // Building the context numbered session 1; its records are dropped here so that the currency
  // events start at row 0.
  w.Take();
  h.AddMoney(40, "level_reward");
  h.AddMoney(15, "enemy_reward");
  h.SendEnemyRewardAnalytics();
  auto rows = w.Take();
  // Three calls, two events: the enemy reward is reported once.
  ASSERT_EQ(w.Names(rows, "metrics"), (std::vector<std::string>{"game_increase_currency", "game_increase_currency"}));
  EXPECT_EQ(rows[0].parameters["item_name"], "level_reward");
  EXPECT_EQ(rows[0].parameters["currency_type"], "coins");
  // 200 at the start plus 40. The 15 of the enemy reward is not in it yet, as this event went out
  // before that was added.
  EXPECT_EQ(rows[0].parameters["coins"], 240) << "the balance after the credit";
  EXPECT_EQ(rows[4].parameters["currency_plus"], 15);
  EXPECT_EQ(rows[4].parameters["item_name"], "enemy_reward");
}

TEST(Analytics, AnEventAllocatesOnlyItsOwnParameters) {
  // Counts records without keeping them. A sink that copied or parsed them, as AnalyticsWorld's
  // does, would add its own allocations to the measurement, so the setup is done by hand here.
  struct CountingSink : Platform::EventSink {
    size_t records = 0;
    void Push(const Platform::EventRecord&) override { ++records; }
  } sink;
  TestSupport::TempDir data;
  Platform::DataFolder::SetPath(data.Path());
  Preferences::Reload();
  Platform::AnalyticsRecorders recorders({&sink});
  recorders.Services().Metrics->Activate({"35010959-4cb9-4b6b-b872-ea7584a95830"});
  Analytics::UseServices(&recorders.Services());
  Analytics::CommonContext ctx;
  ctx.LevelNumber = 12;
  ctx.Coins = 123456789;
  ctx.SubLevelNumber = 3;
  // Warm-up: the first round numbers the session and sends its milestone, so that one-time work is
  // over before counting begins.
  for (int i = 0; i < 20; ++i) Analytics::OnGameCompleteSublevel(ctx, false);
  TestSupport::AllocationCounter allocations;
  Analytics::OnGameCompleteSublevel(ctx, false);
  EXPECT_LE(allocations.Count(), 1u) << "the parameter list";
  // 21 events to four services make 84 records, and the milestone adds 5, for 89.
  EXPECT_EQ(sink.records, 4u * 21 + 5) << "and the session's milestone";
  // The recorders are local to this test, so analytics must let go of them before they are
  // destroyed.
  Analytics::UseServices(nullptr);
}
