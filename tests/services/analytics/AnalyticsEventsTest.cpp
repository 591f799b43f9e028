/*
 * Sends the analytics events one by one and reads back what the recording services were given. An
 * event without an attribution part leaves four rows, in the order metrics, app_events, event_log,
 * cloud, so with several events taken together the metrics rows stand at 0, 4, 8 and so on. The
 * tests cover names and key order, the value types for each service, the level cache kept in the
 * preferences, consent, a service that throws, and the placement codes. Take empties the sink, so
 * each check sees what was sent since the one before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "state/data/DataUserSettings.h"
#include "tests/services/analytics/AnalyticsWorld.h"

using namespace AnalyticsTests;
using Corvans::Configs::LevelType;
using Corvans::Controllers::Analytics;
using Corvans::Data::PriceType;
using Platform::Preferences;

namespace {
// The keys shared by the game events, in the order they are sent. An event's own keys follow after
// them.
const std::vector<std::string> kCommon = {"level_number", "coins",           "gems",
                                          "session_id",   "sublevel_number", "event_timestamp"};

// The default context is level 3, sub-level 2, with 100 coins and 5 gems, which the checks below
// expect back. A level of -1 stands for no level.
Analytics::CommonContext Context(int level = 3, int subLevel = 2) {
  Analytics::CommonContext ctx;
  ctx.LevelNumber = level;
  ctx.Coins = 100;
  ctx.Gems = 5;
  ctx.SubLevelNumber = subLevel;
  return ctx;
}

// Milliseconds since the epoch on the system clock, to compare with event_timestamp.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

// Table test: each case sends one event, and the loop checks its name, its keys in order and a
// choice of its values. The session is numbered first, so its milestone is not among the rows.
TEST(Analytics, EventsCarryTheirNamesAndKeysInOrder) {
  AnalyticsWorld w;
  const int session = w.StartSession();
  // `extra` lists the keys after the common ones and must be complete, while `values` may name
  // just a few. Some cases differ by a single argument: a bonus level with 4 hostages carries
  // hostages_saved, and one with -1 leaves the key out. Price types turn into texts: HARD gives
  // gems, SOFT gives coins.
  struct Case {
    std::function<void()> send;
    std::string name;
    std::vector<std::string> extra;
    nlohmann::ordered_json values;  // some of the metrics service's values
  } cases[] = {
      {[] { Analytics::OnGameStartSubLevel(Context(), false); }, "game_start_sublevel", {"is_restarted"}, {{"is_restarted", false}}},
      {[] { Analytics::OnGameCompleteSublevel(Context(), true); }, "game_complete_sublevel", {"is_restarted"}, {{"is_restarted", true}}},
      {[] { Analytics::OnGameCompleteLevel(Context(), false); }, "game_complete_level", {"is_restarted"}, {}},
      {[] { Analytics::OnGameFailSublevel(Context(), false); }, "game_fail_sublevel", {"is_restarted"}, {}},
      {[] { Analytics::OnGameReviveSublevel(Context(), false); }, "game_revive_sublevel", {"is_restarted"}, {}},
      {[] { Analytics::OnStartBonusLevel(Context(), LevelType::NIGHT, true); }, "game_start_bonuslevel",
       {"level_type", "is_restarted"}, {{"level_type", "hostages"}}},
      {[] { Analytics::OnCompleteBonusLevel(Context(), LevelType::NIGHT, false, true, 4); }, "game_complete_bonuslevel",
       {"level_type", "result", "hostages_saved", "is_restarted"}, {{"result", "win"}, {"hostages_saved", 4}}},
      {[] { Analytics::OnCompleteBonusLevel(Context(), LevelType::HELICOPTER, false, false, -1); }, "game_complete_bonuslevel",
       {"level_type", "result", "is_restarted"}, {{"level_type", "helicopter"}, {"result", "lose"}}},
      {[] { Analytics::OnGameIncreaseCurrency(Context(), 50, PriceType::HARD, "daily_missions"); }, "game_increase_currency",
       {"currency_plus", "currency_type", "item_name"}, {{"currency_plus", 50}, {"currency_type", "gems"}, {"item_name", "daily_missions"}}},
      {[] { Analytics::OnOpenUpgrades(Context()); }, "shop_open", {}, {}},
      {[] { Analytics::OnCloseUpgrades(Context()); }, "shop_close", {}, {}},
      {[] { Analytics::OnOpenBaseUpgradeScreen(Context()); }, "base_screen_open", {}, {}},
      {[] { Analytics::OnGameUpgradeItem(Context(), "attack", 3, 120, PriceType::REWORDED_VIDEO); }, "game_upgrade_item",
       {"Item_name", "upgrade_level", "is_rewarded", "Is_free", "currency_minus", "currency_type"},
       {{"Item_name", "attack"}, {"upgrade_level", 3}, {"is_rewarded", "True"}, {"Is_free", "True"}, {"currency_minus", 120},
        {"currency_type", "rewarded_video"}}},
      {[] { Analytics::OnGameUpgradeItem(Context(), "health", 1, 90, PriceType::SOFT); }, "game_upgrade_item",
       {"Item_name", "upgrade_level", "is_rewarded", "Is_free", "currency_minus", "currency_type"},
       {{"is_rewarded", "False"}, {"Is_free", "False"}, {"currency_type", "coins"}}},
      {[] { Analytics::OnGameUseGrenade(Context()); }, "game_use_grenade", {}, {}},
      {[] { Analytics::OnGameUseAirforce(Context()); }, "game_use_airforce", {}, {}},
      {[] { Analytics::OnGameUseAidHelp(Context()); }, "game_use_medkit", {}, {}},
      {[] { Analytics::OnTutorialTap(Context()); }, "tutorial_complete_step_tap", {"step_number"}, {{"step_number", 1}}},
      {[] { Analytics::OnTutorialStopLine1(Context()); }, "tutorial_complete_step_stopline1", {"step_number"}, {{"step_number", 2}}},
      {[] { Analytics::OnTutorialStopLine2(Context()); }, "tutorial_complete_step_stopline2", {"step_number"}, {{"step_number", 3}}},
      {[] { Analytics::OnTutorialSuccess(Context()); }, "tutorial_complete_step_success", {"step_number"}, {{"step_number", 4}}},
      {[] { Analytics::OnTutorialCompleteUpgradeStep(Context(), 2); }, "tutorial_complete_step_upgrade2", {"step_number"},
       {{"step_number", 6}}},
      {[] { Analytics::OnTutorialCompleteUpgradeBase(Context()); }, "tutorial_complete_step_upgradebase", {"step_number"},
       {{"step_number", 8}}},
      {[] { Analytics::OnDailyRewardComplete(Context(), 3); }, "game_dailyreward_complete", {"reward_id"}, {{"reward_id", "day_3"}}},
  };
  for (const Case& c : cases) {
    // Taken before sending, so the event's timestamp can't be earlier than this.
    const int64_t before = NowMs();
    c.send();
    auto rows = w.Take();
    // One row for each of the four services. This is an ASSERT because the code below indexes into
    // the rows.
    ASSERT_EQ(rows.size(), 4u) << c.name;
    EXPECT_EQ(w.Names(rows, "metrics"), std::vector<std::string>{c.name});
    std::vector<std::string> keys = kCommon;
    keys.insert(keys.end(), c.extra.begin(), c.extra.end());
    for (const Row& r : rows) {
      EXPECT_EQ(r.name, c.name) << r.service;
      // Compares whole lists, so an added, dropped or moved key fails. It works because the rows
      // are held as ordered_json, which keeps the order of insertion where plain json would sort
      // the keys.
      EXPECT_EQ(Keys(r.parameters), keys) << c.name << " to " << r.service;
    }
    // The metrics service gets the level and sub-level as text, "3" and "2", but coins, gems and
    // session as numbers.
    const nlohmann::ordered_json& m = rows[0].parameters;
    EXPECT_EQ(rows[0].service, "metrics");
    EXPECT_EQ(m["level_number"], "3") << c.name;
    EXPECT_EQ(m["coins"], 100);
    EXPECT_EQ(m["gems"], 5);
    EXPECT_EQ(m["session_id"], session);
    EXPECT_EQ(m["sublevel_number"], "2");
    EXPECT_GE(m["event_timestamp"].get<int64_t>(), before);
    for (auto it = c.values.begin(); it != c.values.end(); ++it) EXPECT_EQ(m[it.key()], it.value()) << c.name << " " << it.key();
  }
}

// One event, compared across the four rows: metrics and app events share a map, the event log gets
// text, and the cloud gets numbers where a text can be read as one.
TEST(Analytics, EachServiceTakesTheValuesInItsOwnTypes) {
  AnalyticsWorld w;
  w.StartSession();
  Analytics::OnGameCompleteSublevel(Context(), false);
  auto rows = w.Take();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(w.Names(rows, "app_events"), std::vector<std::string>{"game_complete_sublevel"});
  EXPECT_EQ(rows[1].parameters, rows[0].parameters) << "the app-events service takes the same map";
  // Here the number 100 becomes "100" and false becomes "False".
  const auto& log = rows[2].parameters;
  EXPECT_EQ(rows[2].service, "event_log");
  EXPECT_EQ(log["is_restarted"], "False");
  EXPECT_EQ(log["coins"], "100");
  EXPECT_EQ(log["level_number"], "3");
  // The opposite direction: the level, sent as the text "3", arrives as the number 3, while
  // "False" stays a text.
  const auto& cloud = rows[3].parameters;
  EXPECT_EQ(rows[3].service, "cloud");
  EXPECT_EQ(cloud["level_number"], 3) << "a text that reads as an integer";
  EXPECT_EQ(cloud["coins"], 100);
  EXPECT_EQ(cloud["is_restarted"], "False");

  TestSupport::LogCapture logs;
  // Probes the cloud's reading of texts. "1.5" becomes a number; "1.5x" stays text because of what
  // follows the digits; the empty text and "nan" stay text too. The key with a space and an
  // exclamation mark is left out for the cloud and logged, and the other four parameters still go.
  Analytics::OnEvent("custom", {{"f", std::string("1.5")}, {"t", std::string("1.5x")}, {"bad key!", std::string("1")},
                                {"e", std::string("")}, {"nan", std::string("nan")}});
  rows = w.Take();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].parameters.dump(), R"({"f":1.5,"t":"1.5x","e":"","nan":"nan"})");
  EXPECT_TRUE(logs.Contains("Exception on parameter: bad key!"));
  EXPECT_EQ(rows[2].parameters.size(), 5u) << "the event-log service takes it";
}

// The level and sub-level given when a level starts are stored in the preferences and then win
// over the context of later events.
TEST(Analytics, LevelStartsCacheTheLevelAndSubLevelForLaterEvents) {
  AnalyticsWorld w;
  w.StartSession();
  // With nothing cached and a level of -1, the level goes out as an empty text rather than as
  // "-1".
  Analytics::OnGameUseGrenade(Context(-1, -1));
  EXPECT_EQ(w.Take()[0].parameters["level_number"], "") << "no cache and no level";

  Analytics::OnGameStartLevel(Context(3, 1), false);
  Analytics::OnGameStartSubLevel(Context(3, 2), false);
  // This context says no level and sub-level 5, but the row must show 3 and 2 from the two starts
  // above.
  Analytics::OnGameUseGrenade(Context(-1, 5));
  auto rows = w.Take();
  // Three events to four services make 12 rows.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0].parameters["level_number"], "3");
  EXPECT_EQ(rows[4].parameters["sublevel_number"], "2");
  EXPECT_EQ(rows[8].parameters["level_number"], "3") << "the cached level, whatever the context says";
  EXPECT_EQ(rows[8].parameters["sublevel_number"], "2");
  EXPECT_EQ(Preferences::GetString("analytics_cash_current_level"), "3");

  // A restart caches afresh and forgets the sub-level; a sub-level of 0 forgets it too.
  Analytics::OnGameStartLevel(Context(5, 4), true);
  // The start above cleared the cached sub-level 2, so the 4 can only come from this context.
  Analytics::OnGameUseGrenade(Context(5, 4));
  rows = w.Take();
  EXPECT_EQ(rows[0].parameters["level_number"], "5");
  EXPECT_EQ(rows[0].parameters["is_restarted"], true);
  EXPECT_EQ(rows[4].parameters["sublevel_number"], "4") << "from the context again";
  Analytics::OnGameStartSubLevel(Context(5, 2), false);
  // The call before stored sub-level 2; this 0 removes the key instead of storing "0".
  Analytics::OnGameStartSubLevel(Context(5, 0), false);
  EXPECT_FALSE(Preferences::HasKey("analytics_cash_last_sub_level"));

  // The kind of bonus level is kept under its own key from start to completion.
  Analytics::OnStartBonusLevel(Context(), LevelType::HELICOPTER, false);
  EXPECT_EQ(Preferences::GetString("current_bonus_level"), "helicopter");
  Analytics::OnCompleteBonusLevel(Context(), LevelType::HELICOPTER, false, true, -1);
  EXPECT_FALSE(Preferences::HasKey("current_bonus_level"));
}

TEST(Analytics, DeclinedConsentDropsEveryEventAndItsLog) {
  AnalyticsWorld w;
  Corvans::Data::DataUserSettings::SetBool(Corvans::Data::DataUserSettings::SHARE_ANALYTICS_DATA, false);
  // At Debug level the events' own log lines would be captured, so their absence below means
  // something. The level is set back to Info at the end.
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Debug);
  TestSupport::LogCapture logs;
  Analytics::OnInstall(200);
  Analytics::GetSessionId();  // session 1: its milestone too
  Analytics::OnGameUseGrenade(Context());
  // An event with no parameters goes through the same consent check.
  Analytics::OnEvent("bare");
  Analytics::OnGameTotalFinishedLevel(1);
  Analytics::OnDaySession();
  Analytics::OnStartAnySecondSession();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_FALSE(logs.Contains("game_use_grenade"));
  EXPECT_FALSE(logs.Contains("bare"));
  EXPECT_FALSE(Preferences::HasKey("attribution_device_id")) << "no identifier is made for a player who declined";

  Corvans::Data::DataUserSettings::SetBool(Corvans::Data::DataUserSettings::SHARE_ANALYTICS_DATA, true);
  // Consent takes effect from the next event, without a restart.
  Analytics::OnGameUseGrenade(Context());
  // Just the grenade's four rows. Session 1 was numbered while consent was off, and its milestone
  // is not sent afterwards.
  EXPECT_EQ(w.Take().size(), 4u);
  EXPECT_TRUE(logs.Contains("[Analytics] : game_use_grenade level: 3 sub level: 2"));
  EXPECT_TRUE(logs.Contains("[Analytics] :   coins : 100"));
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
}

// App events come second in the order, so a throw there shows what happens to the services on
// either side of it.
TEST(Analytics, AFailingServiceStopsThatEventOnly) {
  AnalyticsWorld w;
  w.StartSession();
  // Throws on its first call and accepts the later ones, which lets one object serve both halves
  // of the test.
  struct Failing : Platform::AppEventsService {
    int calls = 0;
    void LogAppEvent(std::string_view, std::optional<double>, const Platform::AnalyticsParameters&) override {
      if (++calls == 1) throw std::runtime_error("app events are down");
    }
  } failing;
  // A copy, so replacing one pointer leaves the recorders' own set as it was.
  Platform::AnalyticsServices services = w.recorders.Services();
  services.AppEvents = &failing;
  Analytics::UseServices(&services);
  TestSupport::LogCapture logs;
  Analytics::OnGameUseGrenade(Context());
  // Taking the rows here also clears the first event away, so the counts below belong to the
  // second one alone.
  EXPECT_EQ(w.Names(w.Take(), "metrics").size(), 1u) << "the services before it got it";
  EXPECT_TRUE(logs.Contains("app events are down"));
  Analytics::OnGameUseGrenade(Context());
  auto rows = w.Take();
  EXPECT_EQ(w.Names(rows, "event_log").size(), 1u) << "the next event goes everywhere";
  EXPECT_EQ(w.Names(rows, "cloud").size(), 1u);
}

TEST(Analytics, PlacementCodes) {
  using P = Analytics::RewardedVideoPlacement;
  EXPECT_STREQ(Analytics::GetPlacementCode(P::IMPROVEMENT_1), "improve_1");
  EXPECT_STREQ(Analytics::GetPlacementCode(P::NONE), "");
  EXPECT_STREQ(Analytics::GetPlacementCode(P::SHOP_GET_HARD), "shop_get_hard");
  EXPECT_STREQ(Analytics::GetPlacementCode(P::BOOST_UP_INCOME), "boost_up_base_income");
  // Numbers without a code, above and below, give an empty text. EXPECT_STREQ would not accept a
  // null pointer in its place.
  EXPECT_STREQ(Analytics::GetPlacementCode(static_cast<P>(19)), "");
  EXPECT_STREQ(Analytics::GetPlacementCode(static_cast<P>(-1)), "");
}
