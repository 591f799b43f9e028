#include <gtest/gtest.h>

#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "services/ads/AdService.h"
#include "tests/services/analytics/AnalyticsWorld.h"
#include "tests/ui/UIWorld.h"

using namespace UITests;
using Corvans::Missions::MissionType;

namespace {
// Level 1 in progress with one base taken; `hard` gems and squad-size level `number`.
void Dying(UIWorld& w, int hard, int number, std::vector<Corvans::Configs::AbilityType> abilities = {}) {
  w.Prepare([&](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
    s.HardCurrency = hard;
    s.LevelState.LevelIndex = 1;
    s.LevelState.LevelNumber = number;
    s.LevelState.EnemyBases = {{0, true}, {1, false}, {2, false}};
    for (auto a : abilities)
      s.LevelState.AbilityIndexes.emplace_back(a);
  });
  w.Play();
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  w.Send(Corvans::SignalGameOver{});
  w.Frames(1);
}
}  // namespace

// Reviving costs the revive price and brings one more soldier, up to squad level 14; with too
// little hard currency the tap changes nothing and the dialog stays.
TEST(DeathDialog, ReviveForHardCurrency) {
  struct Case {
    int hard, number;
    bool revives;
    int hardAfter, numberAfter;
  };
  for (Case c : {Case{10, 13, true, 0, 14}, Case{25, 14, true, 15, 14}, Case{9, 3, false, 9, 3}}) {
    SCOPED_TRACE("hard " + std::to_string(c.hard) + " number " + std::to_string(c.number));
    UIWorld w;
    Heard<Corvans::SignalEnterHealingZone> healing;
    Heard<Corvans::SignalUIRevive> revive;
    Dying(w, c.hard, c.number);
    AnalyticsTests::AnalyticsWorld analytics(false);
    analytics.StartSession();
    ASSERT_TRUE(w.Shown("DeathScreen"));
    EXPECT_EQ(healing.Count(), 1u) << "the squad heals and is immune while the dialog is up";
    EXPECT_EQ(w.TextOf("DeathScreen/Panel/Revives/ButtonReviveHard/Price/Text"), "10");
    ASSERT_TRUE(w.Tap("DeathScreen/Panel/Revives/ButtonReviveHard"));
    EXPECT_EQ(revive.Count(), c.revives ? 1u : 0u);
    EXPECT_EQ(w.Data().GameState().HardCurrency, c.hardAfter);
    EXPECT_EQ(w.Data().LevelState().LevelNumber, c.numberAfter);
    EXPECT_EQ(w.Shown("DeathScreen"), !c.revives);
    EXPECT_EQ(w.Shown("GameScreen"), c.revives);
    auto events = analytics.Names(analytics.Take(), "metrics");
    EXPECT_EQ(events,
              c.revives ? std::vector<std::string>{"game_revive_sublevel"} : std::vector<std::string>{});
  }
}

// A player short of the price is offered one revive per level through the reward offers.
TEST(DeathDialog, ShortOfHardCurrencyOneOfferedRevivePerLevel) {
  UIWorld w;
  Heard<Corvans::SignalUIRevive> revive;
  Dying(w, 3, 2);
  ASSERT_TRUE(w.Shown("DeathScreen/Panel/Revives/ButtonReviveOffer"));
  ASSERT_TRUE(w.Tap("DeathScreen/Panel/Revives/ButtonReviveOffer"));
  EXPECT_EQ(revive.Count(), 1u);
  EXPECT_EQ(w.Data().GameState().HardCurrency, 3);
  EXPECT_EQ(w.Data().LevelState().LevelNumber, 3);
  auto* ads = Plovex::Common::ToolBox::Get<Corvans::Controllers::AdService>();
  EXPECT_EQ(ads->Placement(), Corvans::Controllers::RewardedVideoPlacement::REVIVE);
  w.Send(Corvans::SignalGameOver{});
  w.Frames(1);
  EXPECT_FALSE(w.Shown("DeathScreen/Panel/Revives/ButtonReviveOffer")) << "used for this level";
  EXPECT_TRUE(w.Shown("DeathScreen/Panel/Revives/ButtonReviveHard"));
}

// Giving up is offered once the countdown has run out (the timer reads 4 to 0, then goes);
// it takes back the level's squad-size and base mission progress, resets the level, saves and
// returns to the menu.
TEST(DeathDialog, GiveUpAfterTheCountdown) {
  UIWorld w;
  Heard<Corvans::Missions::SignalDiscardMissionEvent> discards;
  Dying(w, 0, 4, {Corvans::Configs::AbilityType::GRENADE, Corvans::Configs::AbilityType::AID_KIT});
  EXPECT_EQ(w.UI("DeathScreen/Panel/SaveList").ChildCount(), 4u) << "progress, ranks, aid kit, grenade";
  EXPECT_FALSE(w.Shown("DeathScreen/Panel/ButtonNoThanks"));
  std::vector<std::string> shown;
  for (int f = 0; f < 6 * 60 && !w.Shown("DeathScreen/Panel/ButtonNoThanks"); ++f) {
    std::string t = w.TextOf("DeathScreen/Panel/Timer/Text");
    if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    w.Frames(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  ASSERT_TRUE(w.Shown("DeathScreen/Panel/ButtonNoThanks"));
  w.Frames(2);
  EXPECT_FALSE(w.Shown("DeathScreen/Panel/Timer"));

  AnalyticsTests::AnalyticsWorld analytics(false);
  analytics.StartSession();
  ASSERT_TRUE(w.Tap("DeathScreen/Panel/ButtonNoThanks"));
  EXPECT_EQ(analytics.Names(analytics.Take(), "metrics"), std::vector<std::string>{"game_fail_sublevel"});
  ASSERT_EQ(discards.Count(), 2u);
  EXPECT_EQ(discards.signals[0].Type, MissionType::BUY_SOLDIERS);
  EXPECT_EQ(discards.signals[0].Value, 4);
  EXPECT_EQ(discards.signals[1].Type, MissionType::COMPLETE_ENEMY_BASES);
  EXPECT_EQ(discards.signals[1].Value, 1);
  EXPECT_EQ(w.Level().saveCalls, 1);
  EXPECT_EQ(w.Level().poolClears, 1);
  ASSERT_TRUE(w.WaitForScene("Menu"));
  const auto& level = w.Data().GameState().LevelState;
  EXPECT_TRUE(level.EnemyBases.empty());
  EXPECT_EQ(level.LevelNumber, 0);
}

// A second death shows the countdown again, from the start.
TEST(DeathDialog, TheCountdownStartsOverOnEveryDeath) {
  UIWorld w;
  Dying(w, 30, 0);
  w.Seconds(5.5f);
  ASSERT_FALSE(w.Shown("DeathScreen/Panel/Timer"));
  ASSERT_TRUE(w.Tap("DeathScreen/Panel/Revives/ButtonReviveHard"));
  w.Send(Corvans::SignalGameOver{});
  w.Frames(2);
  EXPECT_TRUE(w.Shown("DeathScreen/Panel/Timer"));
  EXPECT_EQ(w.TextOf("DeathScreen/Panel/Timer/Text"), "4");
  EXPECT_FALSE(w.Shown("DeathScreen/Panel/ButtonNoThanks"));
}
