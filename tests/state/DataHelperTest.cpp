/*
 * Tests the helper that changes the saved game state, and the install record kept beside it. A
 * test starts a StateWorld scene, writes fields of the helper's GameState directly, calls an
 * operation and reads the state back; whatever it leaves there carries over to its next step.
 * Changes of currency also go out as signals and analytics reports, which the two recorders below
 * collect. Configurations and fixtures must be in place before StartScene.
 */
#include <gtest/gtest.h>

#include "core/signals/SignalsMoney.h"
#include "core/signals/ToolSignals.h"
#include "engine/core/MainThreadQueue.h"
#include "state/analytics/AnalyticsHooks.h"
#include "state/configs/ConfigBosses.h"
#include "state/configs/ConfigMain.h"
#include "state/helpers/AppInfo.h"
#include "tests/state/StateWorld.h"

using namespace Corvans::Data;
using Corvans::Controllers::AnalyticsHooks;
using Corvans::Controllers::CommonContext;
using StateTests::StateWorld;

namespace {
// Records what the game state reports, standing in for the analytics services.
struct RecordingAnalytics : AnalyticsHooks {
  struct Report {
    int64_t coins;
    PriceType type;
    std::string item;
    int level;
  };
  std::vector<Report> reports;
  // A recognisable number, looked for later in the context the helper builds.
  int GetSessionId() override { return 7; }
  void OnGameIncreaseCurrency(const CommonContext& ctx, int64_t coins, PriceType type,
                              const std::string& item) override {
    // Copies the level number out of the context, so the report does not depend on how long the
    // context lives.
    reports.push_back({coins, type, item, ctx.LevelNumber});
  }
};

struct MoneyListener : Plovex::Common::IReceive<Corvans::SignalAddMoney>,
                       Plovex::Common::IReceive<Corvans::SignalAddHardCurrency> {
  std::vector<int64_t> money, hard;
  void HandleSignal(const Corvans::SignalAddMoney& s) override { money.push_back(s.Money); }
  void HandleSignal(const Corvans::SignalAddHardCurrency& s) override { hard.push_back(s.HardCurrency); }
};

// Opens levels 0 to opened - 1 and marks the first ones completed; completed must not exceed
// opened, as the index is not checked. SetLevels(s, 5, 4, 4) gives five opened levels with 0 to 3
// completed and level 4 current.
void SetLevels(DataGameState3& s, int opened, int current, int completed) {
  s.Levels.assign(static_cast<size_t>(opened), DataLevelPointState{false});
  for (int i = 0; i < completed; ++i) s.Levels[static_cast<size_t>(i)].Completed = true;
  s.CurrentLevel = current;
}
}  // namespace

TEST(DataHelper, LevelProgressThroughTheOrder) {
  StateWorld w;
  w.StartScene();
  auto& h = w.Helper();
  struct Case {
    const char* what;
    int opened, current;
    bool completed;
    int expectOpened, expectCurrent;
  } cases[] = {
      {"completing the newest level opens the next", 3, 2, true, 4, 3},
      {"failing the newest level still opens the next", 3, 2, false, 4, 3},
      {"a replayed older level leaves the newest current", 5, 1, true, 5, 4},
      {"the last level of the order appends nothing", 10, 9, true, 10, 9},
  };
  for (const Case& c : cases) {
    // Passing current twice completes every level before the current one and leaves it open, so
    // its Completed flag afterwards comes from TryIncrementLevel alone.
    SetLevels(h.GameState(), c.opened, c.current, c.current);
    // Set to a value other than zero so that the reset to 0 can be seen in each case.
    h.GameState().LevelState.LevelNumber = 3;
    h.TryIncrementLevel(c.completed);
    EXPECT_EQ(static_cast<int>(h.Levels().size()), c.expectOpened) << c.what;
    EXPECT_EQ(h.CurrentLevel(), c.expectCurrent) << c.what;
    EXPECT_EQ(h.GameState().LevelState.LevelNumber, 0) << c.what;
    EXPECT_EQ(h.Levels()[static_cast<size_t>(c.current)].Completed, c.completed) << c.what;
  }
  // Numbers shown to the player: 0 -> 1, 1 -> 1; the night level (2) carries the number before it.
  int expected[] = {1, 1, 1, 2, 3, 3, 4};
  for (int level = 0; level < 7; ++level) {
    SetLevels(h.GameState(), level + 1, level, level);
    EXPECT_EQ(h.MainLevelIndex(), expected[level]) << "level " << level;
  }
  // Levels 0 to 3 are completed and level 4 is current. The two finished bases of level 4 count
  // singly, and its third, unfinished one adds nothing.
  SetLevels(h.GameState(), 5, 4, 4);
  h.GameState().LevelState.EnemyBases = {{0, true}, {1, true}, {2, false}};
  EXPECT_EQ(h.AllCompletedBases(), 3 + 3 + 2) << "levels 1 and 3 completed, two bases of level 4";
  h.StartLevel();
  EXPECT_EQ(h.LevelState().LevelIndex, 4);
  EXPECT_TRUE(h.CurrentLevelStarted());
  EXPECT_EQ(h.LevelState().EnemyBases.size(), 0u) << "a level state of another level starts over";
}

TEST(DataHelper, CurrenciesAnnounceChangesAndBatchKillRewards) {
  StateWorld w;
  RecordingAnalytics analytics;
  // Installs a plain pointer to a local object, so the hook has to be taken out again before this
  // test ends.
  AnalyticsHooks::Install(&analytics);
  MoneyListener listener;
  Plovex::Common::ToolBox::Signals().Add(listener);
  w.StartScene();
  auto& h = w.Helper();
  h.GameState().Money = 100;
  h.GameState().HardCurrency = 10;
  h.AddMoney(30, "enemy_reward");
  h.AddMoney(20, "enemy_reward");
  EXPECT_TRUE(analytics.reports.empty()) << "kill rewards are batched";
  h.SendEnemyRewardAnalytics();
  // The first call reports 30 + 20 = 50 and empties the batch, so the second has nothing to send
  // and the count stays at one.
  h.SendEnemyRewardAnalytics();
  ASSERT_EQ(analytics.reports.size(), 1u);
  EXPECT_EQ(analytics.reports[0].coins, 50);
  EXPECT_EQ(analytics.reports[0].item, "enemy_reward");
  h.AddMoney(40, "level_reward");
  h.AddHard(5, "daily_missions_reward");
  EXPECT_EQ(analytics.reports.back().type, PriceType::HARD);
  // Batching concerns analytics only: each AddMoney sends its own signal at once.
  EXPECT_EQ(listener.money, (std::vector<int64_t>{30, 20, 40}));

  TestSupport::LogCapture logs;
  EXPECT_FALSE(h.BuySoft(1000));
  // 100 + 30 + 20 + 40 = 190. The refused purchase leaves the balance alone, which is why 190 can
  // be spent next.
  EXPECT_TRUE(logs.Contains("Not enough money - cur: 190 price: 1000"));
  EXPECT_TRUE(h.BuySoft(190));
  EXPECT_EQ(h.GameState().Money, 0);
  EXPECT_TRUE(h.BuyHard(15)) << "exactly the balance";
  EXPECT_EQ(h.GameState().HardCurrency, 0);
  EXPECT_FALSE(h.BuyHard(1));
  EXPECT_TRUE(logs.Contains("Not enough Hard Currency"));
  // Spending hard currency is announced as a negative amount, 10 + 5 = 15 going out as -15; the
  // refused purchase of 1 announces nothing.
  EXPECT_EQ(listener.hard, (std::vector<int64_t>{5, -15}));

  h.GameState().LevelState.EnemyBases = {{0, true}, {1, false}};
  CommonContext ctx = h.NewContext();
  // One base is completed, so play stands at the second: 1 + 1.
  EXPECT_EQ(ctx.SubLevelNumber, 2);
  EXPECT_EQ(ctx.SessionId, 7);
  // Listener and analytics are destroyed before the world, since they were declared after it, so
  // both are unhooked while they still exist.
  Plovex::Common::ToolBox::Signals().Remove(listener);
  AnalyticsHooks::Install(nullptr);
}

TEST(DataHelper, UpgradesAffordabilityFollowsThePrices) {
  StateWorld w;
  w.StartScene();
  auto& h = w.Helper();
  h.GameState().Money = 99;
  EXPECT_FALSE(h.HasUpgrade());
  // 99 and 100 lie on either side of the lowest price: having exactly the price is enough.
  h.GameState().Money = 100;
  EXPECT_TRUE(h.HasUpgrade()) << "the squad-size price";
  // The squad size is this number plus one, so 14 means 15, the limit. Money is still 100, so
  // losing the upgrade is due to the limit and not to the balance.
  h.GameState().LevelState.LevelNumber = 14;
  EXPECT_FALSE(h.HasUpgrade()) << "the squad cannot grow past 15";
  h.GameState().Money = 150;
  EXPECT_TRUE(h.HasUpgrade()) << "the attack price";
  EXPECT_EQ(h.Number(), 15);
}

TEST(DataHelper, TheOncePerLaunchRepair) {
  StateWorld w;
  // Copied before the scene starts, so the repair finds the old install record instead of a new
  // one.
  w.CopyFixture("app_info.bin", "data_AppInfo");  // an install of version 1.29.3
  w.StartScene();
  auto& h = w.Helper();
  auto& s = h.GameState();
  s.Money = 80000;
  s.Levels.assign(12, DataLevelPointState{true});  // more than the order holds
  s.LevelState.EnemyBases = {{0, true}, {1, true}};
  s.LevelState.LevelNumber = 4;
  // Emptied so that the repair has to supply the first skin, opened, and move progress on to index
  // 1.
  s.SkinsState = DataSkinsState{};
  TestSupport::LogCapture logs;
  h.FixAndUpgradeDataBase();
  EXPECT_TRUE(logs.Contains("[DataHelper] : FixAndUpgradeDataBase"));
  EXPECT_TRUE(logs.Contains("old version 1.29.3"));
  EXPECT_TRUE(logs.Contains(std::string("current version ") + CORVANS_VERSION));
  EXPECT_TRUE(logs.Contains("fix money for old game version (< 1.30)"));
  EXPECT_EQ(s.Money, 5000);
  EXPECT_TRUE(logs.Contains("fix current level state"));
  EXPECT_EQ(s.LevelState.LevelNumber, 0);
  EXPECT_EQ(s.CurrentLevel, 1) << "the last opened index lies outside the order";
  ASSERT_EQ(s.SkinsState.SkinStates.size(), 1u);
  EXPECT_TRUE(s.SkinsState.SkinStates[0].Opened);
  EXPECT_EQ(s.SkinsState.CurrentProgressSkinIndex, 1);

  // The next launch: the install record is of this build, nothing left to fix.
  s.Money = 80000;
  // Three opened levels have 2 as their last index, which lies inside the order and is kept.
  s.Levels.assign(3, DataLevelPointState{true});
  logs.Clear();
  h.FixAndUpgradeDataBase();
  EXPECT_FALSE(logs.Contains("fix money"));
  EXPECT_EQ(s.Money, 80000);
  EXPECT_EQ(s.CurrentLevel, 2) << "always the last opened level";
  s.Levels.clear();
  h.FixAndUpgradeDataBase();
  EXPECT_EQ(s.CurrentLevel, 0) << "with no opened level the tutorial level is opened again";
}

TEST(AppInfo, VersionNumbersAndTheLateAdvertisingId) {
  // The number read is the one after the first dot, not the last one: "2.7.1" gives 7. A missing,
  // empty or non-numeric second part gives -1.
  struct Case {
    const char* version;
    int expected;
  } cases[] = {{"1.30", 30}, {"2.7.1", 7}, {"1", -1}, {"", -1}, {"1.x.2", -1}, {"1.", -1}};
  for (const Case& c : cases) {
    Corvans::Helpers::AppInfo info;
    info.AppVersion = c.version;
    EXPECT_EQ(info.AppVersionLastNumber(), c.expected) << c.version;
  }
  StateWorld w;
  auto info = Corvans::Helpers::AppInfo::LoadAndUpdate();
  EXPECT_EQ(info->AppVersion, CORVANS_VERSION);
  EXPECT_TRUE(Corvans::Helpers::AppInfo::Load()->idfa.empty()) << "the identifier has not arrived yet";
  // Stored between the first save and the arrival of the identifier. Draining the queue then
  // delivers the identifier, and that later save must not write back the older record without a
  // region.
  Corvans::Helpers::AppInfo::SetRegion("DE");
  Engine::MainThreadQueue::Drain();
  auto stored = Corvans::Helpers::AppInfo::Load();
  EXPECT_EQ(stored->idfa.size(), 36u) << "saved again when it arrived";
  EXPECT_EQ(stored->Region, "DE") << "without losing what was stored meanwhile";
}

// The series' next boss is current only on its own level; with the series beaten, no level has
// one. Without a boss of its own a level finds none (the base then draws one of the first three).
TEST(DataHelper, TheCurrentBossIsTheSeriesNextOnItsOwnLevel) {
  StateWorld w;
  auto& a = w.engine.Assets();
  // Bosses 0 to 3 are placed on levels 3, 6, 9 and 12.
  for (int i = 0; i < 4; ++i)
    a.Write("configs/boss" + std::to_string(i) + ".json",
            R"({"type": "BossCharacterConfig", "Name": "Boss )" + std::to_string(i) + R"(", "Level": )" +
                std::to_string(3 + 3 * i) + "}");
  a.Write(
      "configs/Bosses.json",
      R"({"type": "ConfigBosses", "Bosses": ["configs/boss0.json", "configs/boss1.json", "configs/boss2.json", "configs/boss3.json"]})");
  // Replaces the world's main configuration with one that names the bosses, and must come before
  // StartScene, which loads it.
  a.Write("configs/ConfigMain.json", R"({"type": "ConfigMain", "BalanceMain": "configs/Balance.json",
      "LevelsDefault": "configs/Levels.json", "ConfigBosses": "configs/Bosses.json",
      "InitGameState": {"Levels": [{"Completed": false}]}})");
  w.StartScene();
  auto& h = w.Helper();
  // Shared by all cases on purpose: after a hit, the next miss must set it back to null, or the
  // name check below would see the previous boss.
  const Corvans::Configs::BossCharacterConfig* boss = nullptr;
  struct Case {
    int current, level;
    const char* expect;  // null: no boss
  } cases[] = {{0, 3, "Boss 0"},  {0, 6, nullptr},  {1, 6, "Boss 1"}, {1, 3, nullptr},
               {3, 12, "Boss 3"}, {4, 12, nullptr}, {-1, 3, nullptr}};
  // A boss needs both its turn and its level. Index 1 at level 3 finds none although boss 0 lives
  // there, and 4 and -1 lie outside the list of four.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " at level " + std::to_string(c.level));
    h.GameState().BossesState.CurrentBoss = c.current;
    SetLevels(h.GameState(), c.level + 1, c.level, c.level);
    EXPECT_EQ(h.TryGetCurrentBoss(boss), c.expect != nullptr);
    EXPECT_EQ(boss ? boss->Name : std::string("none"), c.expect ? c.expect : "none");
  }
  const auto* bosses = Plovex::Common::ToolBox::Get<Corvans::Configs::ConfigMain>()->ConfigBosses.Get();
  ASSERT_NE(bosses, nullptr);
  // This lookup goes by level alone: the last case left CurrentBoss at -1, yet level 9 still finds
  // its boss. Level 10 lies between two bosses and gives null.
  EXPECT_EQ(bosses->FindBossByLevel(9)->Name, "Boss 2");
  EXPECT_EQ(bosses->FindBossByLevel(10), nullptr);
}
