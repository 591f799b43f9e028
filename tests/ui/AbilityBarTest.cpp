// The ability bar of the game screen: what it shows of the level in progress, and the active
// abilities' buttons with their cool-downs, driven through the buttons in a level scene.
#include <gtest/gtest.h>

#include "core/signals/SignalsImprovements.h"
#include "engine/ui/Image.h"
#include "state/configs/ConfigMain.h"
#include "state/items/ItemSkin.h"
#include "tests/ui/UIWorld.h"
#include "ui/abilities/UIItemAbility.h"

using namespace UITests;
using Corvans::Configs::AbilityType;
using Corvans::Data::DataGameState3;
using Corvans::UI::UIItemAbility;

namespace {
const std::string kPassive = "GameScreen/Abilities/Passive";
const std::string kActive = "GameScreen/Abilities/Active";

void Owning(UIWorld& w, std::initializer_list<std::pair<AbilityType, int>> abilities) {
  w.PlayLevel(4, [&](DataGameState3& s) {
    for (auto [type, level] : abilities)
      s.LevelState.AbilityIndexes.emplace_back(type).Level = level;
  });
  w.Frames(1);
}
// The view of the bar's column `column` at position `i`.
UIItemAbility& View(UIWorld& w, const std::string& column, size_t i) {
  return *w.UI(column).Child(i)->GetComponent<UIItemAbility>();
}
std::string Impact(UIWorld& w, size_t i) {
  return w.UI(kPassive).Child(i)->Find("Text")->GetComponent<Engine::UI::Text>()->GetText();
}
bool TapButton(UIWorld& w, size_t i) {
  return w.ui().Events().TapObject(*w.UI(kActive).Child(i)->Find("Button"));
}
float Fill(UIWorld& w, size_t i) {
  return w.UI(kActive).Child(i)->Find("Button/Timer")->GetComponent<Engine::UI::Image>()->FillAmount;
}
}  // namespace

// The money bonus comes first, then the owned abilities in the order taken: passive ones with
// their bonus at their level, active ones as buttons, ready at once.
TEST(AbilityBar, ShowsWhatTheLevelOwns) {
  UIWorld w;
  Owning(w, {{AbilityType::ATACK, 1},
             {AbilityType::AID_KIT, 0},
             {AbilityType::HEALTH, 0},
             {AbilityType::GRENADE, 0}});
  ASSERT_EQ(w.UI(kPassive).ChildCount(), 3u);
  EXPECT_EQ(Impact(w, 0), "+0%") << "the balance's money multiplier of 1";
  EXPECT_EQ(Impact(w, 1), "+20%");
  EXPECT_EQ(Impact(w, 2), "+10%");
  ASSERT_EQ(w.UI(kActive).ChildCount(), 2u);
  EXPECT_EQ(View(w, kActive, 0).Ability()->AbilityType, AbilityType::AID_KIT);
  EXPECT_EQ(View(w, kActive, 1).Ability()->AbilityType, AbilityType::GRENADE);
  EXPECT_FLOAT_EQ(View(w, kActive, 1).Cooldown(), 6.0f) << "12 s, halved: the default skin lists the grenade";
  EXPECT_EQ(Fill(w, 1), 0.0f);
}

// A button sends its ability's signal once and then cools down: taps during the cool-down do
// nothing, the cool-down stands still while the game is paused and the button is ready again
// once its seconds of play have passed.
TEST(AbilityBar, CooldownsCountGameTime) {
  UIWorld w;
  Owning(w, {{AbilityType::GRENADE, 0}, {AbilityType::AIR_STRIKE, 0}, {AbilityType::AID_KIT, 0}});
  FixtureSquad& squad = w.Squad();
  ASSERT_TRUE(TapButton(w, 0));
  ASSERT_TRUE(TapButton(w, 1));
  ASSERT_TRUE(TapButton(w, 2));
  EXPECT_EQ(squad.grenades, 1);
  EXPECT_EQ(squad.airStrikes, 1);
  EXPECT_EQ(squad.aidKits, 1);
  ASSERT_TRUE(TapButton(w, 0));
  EXPECT_EQ(squad.grenades, 1);

  w.Seconds(3);  // of a cool-down of 6 s
  EXPECT_NEAR(Fill(w, 0), 0.5f, 0.01f);
  Engine::Time::SetTimeScale(0);
  w.Seconds(30);
  EXPECT_NEAR(View(w, kActive, 0).Timer(), 3.0f, 0.02f);
  ASSERT_TRUE(TapButton(w, 0));
  EXPECT_EQ(squad.grenades, 1);
  Engine::Time::SetTimeScale(1);
  w.Seconds(2.9f);
  ASSERT_TRUE(TapButton(w, 0));
  EXPECT_EQ(squad.grenades, 1);
  w.Seconds(0.2f);
  EXPECT_EQ(Fill(w, 0), 0.0f);
  ASSERT_TRUE(TapButton(w, 0));
  EXPECT_EQ(squad.grenades, 2);
}

// A built base improvement takes its seconds off the cool-down (the first owned one for the
// ability), and a commander's skin that lists the grenade halves the grenade's.
TEST(AbilityBar, BaseImprovementsAndTheSkinShortenTheCooldown) {
  struct Case {
    bool skinGrenade;
    std::vector<int> owned;
    float grenade, aidKit;
  };
  for (const Case& c : {Case{false, {}, 12, 40}, Case{true, {}, 6, 40}, Case{false, {1, 2}, 10, 40},
                        Case{true, {0, 2, 1}, 4, 35}}) {
    SCOPED_TRACE(std::string(c.skinGrenade ? "skin grenade, " : "") + std::to_string(c.owned.size()) +
                 " owned");
    UIWorld w;
    Owning(w, {{AbilityType::GRENADE, 0}, {AbilityType::AID_KIT, 0}});
    auto& config = *Plovex::Common::ToolBox::Get<Corvans::Configs::ConfigMain>();
    auto improvements = std::make_shared<Corvans::Configs::ConfigBaseImprovements>();
    for (auto [type, impact] : {std::pair{AbilityType::AID_KIT, 5.0f}, std::pair{AbilityType::GRENADE, 2.0f},
                                std::pair{AbilityType::GRENADE, 4.0f}}) {
      auto item = std::make_shared<Corvans::Data::Items::ItemBaseImprovement>();
      item->AbilityImprovement = true;
      item->AbilityType = type;
      item->AbilityImpact = impact;
      improvements->Improvements.emplace_back(item);
    }
    config.BaseImprovements = improvements;
    auto skins = std::static_pointer_cast<Corvans::Configs::ConfigSkins>(config.ConfigSkins->Clone());
    auto skin = std::static_pointer_cast<Corvans::Data::Items::ItemSkin>(skins->SkinsOrder.front()->Clone());
    skin->Abilities.clear();
    if (c.skinGrenade) skin->Abilities.push_back(AbilityType::GRENADE);
    skins->SkinsOrder.front() = skin;
    config.ConfigSkins = skins;
    w.Data().GameState().BaseImprovementsIndexes = c.owned;
    w.Send(Corvans::UI::SignalUIUpdateAbilities{});
    EXPECT_FLOAT_EQ(View(w, kActive, 0).Cooldown(), c.grenade);
    EXPECT_FLOAT_EQ(View(w, kActive, 1).Cooldown(), c.aidKit);
  }
}

// The squad's call for the aid kit punches a ready aid kit and shows its hand once, for a few
// seconds of real time; the grenade tutorial shows every hand until the button is tapped.
TEST(AbilityBar, AidKitCallAndTheGrenadeTutorial) {
  UIWorld w;
  Owning(w, {{AbilityType::GRENADE, 0}, {AbilityType::AID_KIT, 0}});
  auto hand = [&](size_t i) { return w.UI(kActive).Child(i)->Find("Hand")->ActiveSelf(); };
  Engine::Time::SetTimeScale(0);
  w.Send(Corvans::SignalUIPunchAbility{AbilityType::AID_KIT});
  EXPECT_TRUE(hand(1));
  EXPECT_FALSE(hand(0));
  EXPECT_EQ(w.Data().TutorialState().TutorialAidKit, 1);
  w.Seconds(3.1f);
  EXPECT_FALSE(hand(1)) << "hidden after GameSettings.TutorialAbilityTime of real time";
  w.Send(Corvans::SignalUIPunchAbility{AbilityType::AID_KIT});
  EXPECT_FALSE(hand(1)) << "once";
  Engine::Time::SetTimeScale(1);

  w.Send(Corvans::SignalUIGrenadeTutorial{});
  EXPECT_TRUE(hand(0));
  EXPECT_TRUE(hand(1));
  w.Seconds(5);
  EXPECT_TRUE(hand(0));
  ASSERT_TRUE(TapButton(w, 0));
  EXPECT_FALSE(hand(0));
  EXPECT_TRUE(hand(1));
}

// The bar is rebuilt, every cool-down ready, when the improvements dialog closes; a game
// screen that only comes back (a dialog over it closed) keeps the running cool-downs.
TEST(AbilityBar, RebuiltAfterImprovementsKeptOtherwise) {
  UIWorld w;
  Owning(w, {{AbilityType::GRENADE, 0}});
  ASSERT_TRUE(TapButton(w, 0));
  w.Seconds(1);
  w.Send(Corvans::SignalUIShowDialogUpgrades{});
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  EXPECT_NEAR(View(w, kActive, 0).Timer(), 5.0f, 0.05f);
  w.Data().LevelState().AbilityIndexes.emplace_back(AbilityType::AIR_STRIKE);
  w.Send(Corvans::SignalUIHideDialogImprovements{});
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  w.Frames(1);
  ASSERT_EQ(w.UI(kActive).ChildCount(), 2u);
  EXPECT_EQ(View(w, kActive, 0).Timer(), 0.0f);
  ASSERT_TRUE(TapButton(w, 0));
  EXPECT_EQ(w.Squad().grenades, 2);
}
