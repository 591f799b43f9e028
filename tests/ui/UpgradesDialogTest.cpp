// The squad upgrades dialog and the upgrades button, driven through their buttons in a level
// scene with the real interface and configuration.
#include <gtest/gtest.h>

#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "core/signals/SignalsMoney.h"
#include "engine/ui/Button.h"
#include "services/ads/AdService.h"
#include "tests/services/analytics/AnalyticsWorld.h"
#include "tests/ui/UIWorld.h"
#include "ui/upgrades/UIDialogUpgrades.h"
#include "ui/upgrades/UIUpgradeItem.h"

using namespace UITests;
using Corvans::Configs::AbilityType;
using Corvans::Data::DataGameState3;

namespace {
const std::string kDialog = "UpgradesScreen/DialogUpgrades";
const std::string kPanel = kDialog + "/Panel/";
std::string Row(const char* row) {
  return kPanel + row;
}
std::string Money(const char* row) {
  return Row(row) + "/Buy/ButtonBuyMoney";
}
std::string Hard(const char* row) {
  return Row(row) + "/Buy/ButtonBuyHard";
}
std::string Offer(const char* row) {
  return Row(row) + "/Buy/ButtonBuyOffer";
}
std::string Gain(int value, int gain) {
  return std::to_string(value) + "<color=#38A113> +" + std::to_string(gain) + "</color>";
}

void OpenUpgrades(UIWorld& w, int level, const std::function<void(DataGameState3&)>& edit) {
  w.PlayLevel(level, edit);
  Heard<Corvans::SignalUIShowDialogUpgrades> shows;
  ASSERT_TRUE(w.Tap("ButtonUpgrades/Upgrades"));
  ASSERT_TRUE(w.Shown(kDialog));
}
}  // namespace

// The prices of the rows are the balance's, as `corvans balance` tabulates them (main
// balance: level 1 upgrade levels 0 and 2, level 7 upgrade level 4), and the values and gains
// are the squad's in hundredths.
TEST(UpgradesDialog, PricesAndValuesFollowTheBalance) {
  struct Case {
    int level, upgrade;
    const char *number, *attack, *health;
  };
  for (Case c :
       {Case{1, 0, "112", "89", "89"}, Case{1, 2, "246", "179", "179"}, Case{7, 4, "751", "530", "530"}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " upgrade " + std::to_string(c.upgrade));
    UIWorld w;
    OpenUpgrades(w, c.level, [&](DataGameState3& s) {
      s.Money = 100000;
      s.LevelState.LevelNumber = s.LevelState.LevelAttack = s.LevelState.LevelHealth = c.upgrade;
    });
    EXPECT_EQ(w.TextOf(Money("UpgradeNumber") + "/Cost"), c.number);
    EXPECT_EQ(w.TextOf(Money("UpgradeAttack") + "/Cost"), c.attack);
    EXPECT_EQ(w.TextOf(Money("UpgradeHealth") + "/Cost"), c.health);
    EXPECT_EQ(w.TextOf(Row("UpgradeNumber") + "/Value"), Gain(c.upgrade + 1, 1));
    EXPECT_EQ(w.TextOf(Row("UpgradeAttack") + "/Value"), Gain(1000 + 250 * c.upgrade, 250));
    EXPECT_EQ(w.TextOf(Row("UpgradeHealth") + "/Value"), Gain(10000 + 2000 * c.upgrade, 2000));
  }
}

// A money purchase takes the price, raises the level, announces it (money, the squad, the
// squad-size mission) and the squad rebuilds with the new numbers; the game stands still while
// the dialog is open and goes on after it.
TEST(UpgradesDialog, BuyingWithMoney) {
  UIWorld w;
  OpenUpgrades(w, 1, [](DataGameState3& s) { s.Money = 500; });
  Heard<Corvans::SignalAddMoney> money;
  Heard<Corvans::SignalUpgradeCharacter> upgraded;
  Heard<Corvans::Missions::SignalMissionEvent> missions;
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  EXPECT_EQ(w.Squad().SoldiersCount(), 1);

  ASSERT_TRUE(w.Tap(Money("UpgradeNumber")));
  EXPECT_EQ(w.Data().GameState().Money, 388);
  EXPECT_EQ(w.Data().LevelState().LevelNumber, 1);
  ASSERT_EQ(money.Count(), 1u);
  EXPECT_EQ(money.signals[0].Money, -112);
  EXPECT_EQ(upgraded.Count(), 1u);
  ASSERT_EQ(missions.Count(), 1u);
  EXPECT_EQ(missions.signals[0].Type, Corvans::Missions::MissionType::BUY_SOLDIERS);
  EXPECT_EQ(w.Squad().SoldiersCount(), 2);
  EXPECT_EQ(w.TextOf(Row("UpgradeNumber") + "/Value"), Gain(2, 1));
  EXPECT_EQ(w.TextOf(Money("UpgradeNumber") + "/Cost"), "179");

  ASSERT_TRUE(w.Tap(Money("UpgradeAttack")));
  EXPECT_EQ(w.Data().GameState().Money, 299);
  EXPECT_EQ(missions.Count(), 1u) << "only the squad size counts for the mission";
  EXPECT_FLOAT_EQ(w.Squad().Soldiers[1].Attack, 12.5f);
  EXPECT_EQ(w.TextOf(Row("UpgradeAttack") + "/Value"), Gain(1250, 250));

  ASSERT_TRUE(w.Tap(kPanel + "ButtonContinue"));
  EXPECT_FALSE(w.Shown(kDialog));
  EXPECT_TRUE(w.Shown("GameScreen"));
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Short of money a row offers the fixed hard-currency price; short of both, one upgrade per
// opening comes through a reward offer; after that a tap without the currency changes nothing.
TEST(UpgradesDialog, HardCurrencyAndTheRewardOffer) {
  UIWorld w;
  OpenUpgrades(w, 1, [](DataGameState3& s) {
    s.Money = 50;
    s.HardCurrency = 40;
  });
  Heard<Corvans::SignalAddMoney> money;
  Heard<Corvans::SignalAddHardCurrency> hard;
  EXPECT_FALSE(w.Shown(Money("UpgradeNumber")));
  ASSERT_TRUE(w.Shown(Hard("UpgradeNumber")));
  EXPECT_EQ(w.TextOf(Hard("UpgradeNumber") + "/HardCost"), "15");

  ASSERT_TRUE(w.Tap(Hard("UpgradeNumber")));
  ASSERT_TRUE(w.Tap(Hard("UpgradeAttack")));
  EXPECT_EQ(w.Data().GameState().HardCurrency, 10);
  EXPECT_EQ(w.Data().GameState().Money, 50);
  EXPECT_EQ(money.Count(), 0u);
  ASSERT_EQ(hard.Count(), 2u);
  EXPECT_EQ(hard.signals[0].HardCurrency, -15);

  ASSERT_TRUE(w.Shown(Offer("UpgradeHealth")));
  EXPECT_FALSE(w.Shown(Hard("UpgradeHealth")));
  ASSERT_TRUE(w.Tap(Offer("UpgradeHealth")));
  EXPECT_EQ(w.Data().LevelState().LevelHealth, 1);
  EXPECT_EQ(Plovex::Common::ToolBox::Get<Corvans::Controllers::AdService>()->Placement(),
            Corvans::Controllers::RewardedVideoPlacement::UPGRADE_HEALTH);
  EXPECT_EQ(w.Data().GameState().HardCurrency, 10);

  ASSERT_TRUE(w.Shown(Hard("UpgradeHealth"))) << "one offer per opening";
  ASSERT_TRUE(w.Tap(Hard("UpgradeHealth")));
  EXPECT_EQ(w.Data().LevelState().LevelHealth, 1);
  EXPECT_EQ(w.Data().GameState().HardCurrency, 10);
}

// The squad-size row stops at level 14 (15 soldiers): no gain, "max", a button that does nothing.
TEST(UpgradesDialog, SquadSizeStopsAtFifteen) {
  UIWorld w;
  OpenUpgrades(w, 1, [](DataGameState3& s) {
    s.Money = 100000;
    s.HardCurrency = 100;
    s.LevelState.LevelNumber = 14;
  });
  EXPECT_EQ(w.TextOf(Row("UpgradeNumber") + "/Value"), "15");
  EXPECT_EQ(w.TextOf(Money("UpgradeNumber") + "/Cost"), "max");
  EXPECT_FALSE(w.Get<Engine::UI::Button>(Money("UpgradeNumber")).Interactable);
  EXPECT_FALSE(w.Shown(Hard("UpgradeNumber")));
  w.Tap(Money("UpgradeNumber"));
  EXPECT_EQ(w.Data().LevelState().LevelNumber, 14);
  EXPECT_EQ(w.Data().GameState().Money, 100000);
}

// Passive attack and health abilities raise the shown value and gain by their first impact and
// colour them; a weapon-speed ability shows its icon and raises nothing.
TEST(UpgradesDialog, PassiveAbilitiesRaiseTheShownValues) {
  UIWorld w;
  OpenUpgrades(w, 1, [](DataGameState3& s) {
    s.Money = 1000;
    s.LevelState.AbilityIndexes.emplace_back(AbilityType::WEAPON_SPEED).Level = 2;
    s.LevelState.AbilityIndexes.emplace_back(AbilityType::ATACK);
    s.LevelState.AbilityIndexes.emplace_back(AbilityType::HEALTH);
  });
  w.Frames(1);
  EXPECT_EQ(w.TextOf(Row("UpgradeAttack") + "/Value"), Gain(1100, 275));
  EXPECT_EQ(w.TextOf(Row("UpgradeHealth") + "/Value"), Gain(11000, 2200));
  EXPECT_EQ(w.UI(Row("UpgradeAttack") + "/Abilities").ChildCount(), 2u);
  EXPECT_EQ(w.UI(Row("UpgradeHealth") + "/Abilities").ChildCount(), 1u);
  EXPECT_EQ(w.UI(Row("UpgradeNumber") + "/Abilities").ChildCount(), 0u);
  auto& dialogRow = w.Get<Corvans::UI::UIUpgradeItem>(Row("UpgradeAttack"));
  EXPECT_EQ(w.Get<Engine::UI::Text>(Row("UpgradeAttack") + "/Value").Color, dialogRow.ValueColorAbility);
  EXPECT_EQ(w.Get<Engine::UI::Text>(Row("UpgradeNumber") + "/Value").Color, dialogRow.ValueColorDefault);

  ASSERT_TRUE(w.Tap(Money("UpgradeAttack")));
  w.Frames(1);
  EXPECT_EQ(w.UI(Row("UpgradeAttack") + "/Abilities").ChildCount(), 2u) << "the icons are rebuilt, not added";
}

// Purchases are reported per row in runs of one currency: three with money, then one with
// hard currency, give one event for the money (their prices summed) when the currency changes
// and one for the hard currency when the dialog closes.
TEST(UpgradesDialog, PurchasesReportedInBatchesPerCurrency) {
  UIWorld w;
  w.PlayLevel(1, [](DataGameState3& s) {
    s.Money = 502;
    s.HardCurrency = 100;
  });
  AnalyticsTests::AnalyticsWorld analytics(false);
  analytics.StartSession();
  ASSERT_TRUE(w.Tap("ButtonUpgrades/Upgrades"));
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(w.Tap(Money("UpgradeAttack")));
  ASSERT_TRUE(w.Tap(Hard("UpgradeAttack")));
  ASSERT_TRUE(w.Tap(kPanel + "ButtonContinue"));
  std::vector<AnalyticsTests::Row> rows = analytics.Take();
  EXPECT_EQ(analytics.Names(rows, "metrics"),
            (std::vector<std::string>{"shop_open", "game_upgrade_item", "game_upgrade_item", "shop_close"}));
  std::vector<nlohmann::ordered_json> items;
  for (const auto& r : rows)
    if (r.service == "metrics" && r.name == "game_upgrade_item") items.push_back(r.parameters);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]["Item_name"], "upgrade_attack");
  EXPECT_EQ(items[0]["upgrade_level"], 3);
  EXPECT_EQ(items[0]["currency_minus"], 89 + 134 + 179);
  EXPECT_EQ(items[0]["currency_type"], "coins");
  EXPECT_EQ(items[1]["upgrade_level"], 4);
  EXPECT_EQ(items[1]["currency_minus"], 15);
  EXPECT_EQ(items[1]["currency_type"], "gems");
}

// The first visits teach the three rows in order: the dim panel keeps everything but the row of
// the step from taps, its hand points at it, and a tap moves on even when nothing is bought.
TEST(UpgradesDialog, TheTutorialTakesOneTapPerRow) {
  UIWorld w;
  w.PlayLevel(1, [](DataGameState3& s) {
    s.Money = 0;
    s.HardCurrency = 0;
    s.TutorialState.TutorialUpgrades = 0;
  });
  w.Get<Corvans::UI::UIDialogUpgrades>(kDialog).MaxOfferUpgrades = 0;
  AnalyticsTests::AnalyticsWorld analytics(false);
  analytics.StartSession();
  ASSERT_TRUE(w.Tap("ButtonUpgrades/Upgrades"));
  const char* rows[] = {"UpgradeNumber", "UpgradeAttack", "UpgradeHealth"};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(w.Shown(kPanel + "TutorialPanel"));
    for (int hand = 0; hand < 3; ++hand)
      EXPECT_EQ(w.Shown(kPanel + "TutorialHand" + std::to_string(hand)), hand == step);
    EXPECT_FALSE(w.Tap(kPanel + "ButtonContinue")) << "under the dim panel";
    if (step < 2) {
      EXPECT_FALSE(w.Tap(Hard(rows[step + 1])));
    }
    ASSERT_TRUE(w.Tap(Hard(rows[step])));
    EXPECT_EQ(w.Data().TutorialState().TutorialUpgrades, step + 1);
  }
  EXPECT_FALSE(w.Shown(kPanel + "TutorialPanel"));
  EXPECT_FALSE(w.Shown(kPanel + "TutorialHand2"));
  EXPECT_EQ(w.Data().LevelState().LevelNumber, 0) << "nothing was paid for";
  std::vector<AnalyticsTests::Row> events = analytics.Take();
  std::vector<int> steps;
  for (const auto& r : events)
    if (r.service == "metrics" && r.name.rfind("tutorial_complete_step_upgrade", 0) == 0)
      steps.push_back(r.parameters["step_number"].get<int>());
  EXPECT_EQ(steps, (std::vector<int>{5, 6, 7}));
  EXPECT_TRUE(w.Tap(kPanel + "ButtonContinue"));
}

// The upgrades button: its marker says an upgrade is affordable (the squad size only below
// level 14), and while soldiers lie dead it is the recovery button, for money or, short of
// money, through a reward offer; a recovery brings the soldiers back and the button returns.
TEST(UpgradesButton, MarkerAndRecovery) {
  struct Marker {
    int number;
    int64_t money;
    bool shown;
  };
  for (Marker c : {Marker{13, 2000, true}, Marker{14, 2000, false}, Marker{3, 100, false}}) {
    SCOPED_TRACE("number " + std::to_string(c.number) + " money " + std::to_string(c.money));
    UIWorld w;
    w.PlayLevel(1, [&](DataGameState3& s) {
      s.Money = c.money;
      s.LevelState.LevelNumber = c.number;
      s.LevelState.LevelAttack = s.LevelState.LevelHealth = 100;
    });
    EXPECT_EQ(w.Shown("ButtonUpgrades/Upgrades/Indicator"), c.shown);
  }
  struct Recovery {
    int64_t money;
    bool free;
  };
  for (Recovery c : {Recovery{500, false}, Recovery{50, true}}) {
    SCOPED_TRACE("money " + std::to_string(c.money));
    UIWorld w;
    w.PlayLevel(1, [&](DataGameState3& s) {
      s.Money = c.money;
      s.LevelState.LevelNumber = 4;
    });
    Heard<Corvans::SignalAddMoney> money;
    w.Squad().Kill(2);
    w.Send(Corvans::SignalDeathCorvan{1001, false});
    EXPECT_FALSE(w.Shown("ButtonUpgrades/Upgrades"));
    ASSERT_TRUE(w.Shown("ButtonUpgrades/Recovery"));
    EXPECT_EQ(w.Shown("ButtonUpgrades/Recovery/TitleFree"), c.free);
    EXPECT_EQ(w.Shown("ButtonUpgrades/Recovery/TitleMoney"), !c.free);
    if (!c.free) {
      EXPECT_EQ(w.TextOf("ButtonUpgrades/Recovery/TitleMoney/Text"), "89");  // 2 soldiers, level 1
    }
    ASSERT_TRUE(w.Tap("ButtonUpgrades/Recovery"));
    EXPECT_EQ(w.Squad().recoveries, 1);
    EXPECT_EQ(w.Squad().DeathSoldiersCount(), 0);
    EXPECT_EQ(w.Data().GameState().Money, c.free ? c.money : c.money - 89);
    EXPECT_EQ(money.Count(), c.free ? 0u : 1u);
    if (c.free) {
      EXPECT_EQ(Plovex::Common::ToolBox::Get<Corvans::Controllers::AdService>()->Placement(),
                Corvans::Controllers::RewardedVideoPlacement::RECOVERY);
    }
    EXPECT_TRUE(w.Shown("ButtonUpgrades/Upgrades"));
    EXPECT_FALSE(w.Shown("ButtonUpgrades/Recovery"));
  }
}
