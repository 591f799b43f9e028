// The improvements dialog and its cards, driven through their buttons in a level scene.
#include <gtest/gtest.h>

#include <set>

#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "services/ads/AdService.h"
#include "state/configs/ConfigMain.h"
#include "state/items/ItemBase.h"
#include "tests/services/analytics/AnalyticsWorld.h"
#include "tests/ui/UIWorld.h"
#include "ui/improvements/UIDialogImprovements.h"
#include "ui/improvements/UIImprovementItem.h"

using namespace UITests;
using Corvans::Configs::AbilityType;
using Corvans::Data::DataGameState3;
using Corvans::Data::Items::ItemAbility;
using Corvans::Data::Items::ItemWeapon;

namespace {
const std::string kDialog = "ImprovementsScreen/DialogImprovements";
std::string Card(int i) {
  return kDialog + "/Panel/Cards/Card" + std::to_string(i);
}
const std::string kContinue = kDialog + "/Panel/ButtonContinue";

Corvans::UI::UIDialogImprovements& Dialog(UIWorld& w) {
  return w.Get<Corvans::UI::UIDialogImprovements>(kDialog);
}
Corvans::Configs::ConfigMain& Config() {
  return *Plovex::Common::ToolBox::Get<Corvans::Configs::ConfigMain>();
}

// The scene's bonus items replaced by the given weapons alone (names from the real ones).
void OnlyWeapons(std::initializer_list<int> availableFrom) {
  auto bonus = std::make_shared<Corvans::Configs::ConfigBonusItems>();
  const auto& real = Config().BonusItems->Weapons;
  size_t i = 0;
  for (int from : availableFrom) {
    auto w = std::static_pointer_cast<ItemWeapon>(real[i++]->Clone());
    w->AvailableFromLevel = from;
    bonus->Weapons.emplace_back(w);
  }
  Config().BonusItems = bonus;
}

std::vector<std::string> Names(const std::vector<AnalyticsTests::Row>& rows, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& r : rows)
    if (r.service == "metrics" && r.name.rfind(prefix, 0) == 0)
      out.push_back(r.name + " " + r.parameters["placement"].get<std::string>() + " " +
                    (r.parameters["double_offer"].get<bool>() ? "double" : "single"));
  return out;
}
}  // namespace

// An offer of three: each card takes its improvement into the level in progress; after the
// first the continue button comes a second of real time later, also while the game stands
// still; continuing leads on to the upgrades, and the squad takes up what was chosen.
TEST(ImprovementsDialog, TakingImprovementsIntoTheLevel) {
  UIWorld w;
  w.PlayLevel(4, [](DataGameState3& s) { s.LevelState.AbilityIndexes.emplace_back(AbilityType::ATACK); });
  AnalyticsTests::AnalyticsWorld analytics(false);
  analytics.StartSession();
  Engine::Random::InitState(11);
  w.Send(Corvans::SignalUIShowDialogImprovements{});
  ASSERT_TRUE(w.Shown(kDialog));
  const std::vector<Corvans::UI::ViewImprovement> offer = Dialog(w).AvailableItems();
  ASSERT_EQ(offer.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(w.Shown(Card(i) + "/ButtonGetFree"));
  EXPECT_FALSE(w.Shown(kContinue));

  const int updates = w.Squad().updates;
  ASSERT_TRUE(w.Tap(Card(1) + "/ButtonGetFree"));
  const auto& level = w.Data().LevelState();
  const auto* taken = offer[1].Item;
  if (const auto* ability = dynamic_cast<const ItemAbility*>(taken)) {
    ASSERT_NE(level.FindAbility(ability->AbilityType), nullptr);
    EXPECT_EQ(level.FindAbility(ability->AbilityType)->Level, offer[1].Level);
  } else {
    EXPECT_EQ(level.WeaponIndexes, std::vector<int>{Config().BonusItems->GetWeaponIndex(taken->Name)});
  }
  ASSERT_EQ(Dialog(w).AvailableItems().size(), 2u);
  EXPECT_FALSE(w.Shown(Card(2)));
  EXPECT_EQ(w.Get<Corvans::UI::UIImprovementItem>(Card(1)).Improvement.Item, offer[2].Item);

  Engine::Time::SetTimeScale(0);
  w.Seconds(0.9f);
  EXPECT_FALSE(w.Shown(kContinue));
  w.Seconds(0.2f);
  ASSERT_TRUE(w.Shown(kContinue));
  Engine::Time::SetTimeScale(1);
  ASSERT_TRUE(w.Tap(kContinue));
  EXPECT_FALSE(w.Shown(kDialog));
  EXPECT_TRUE(w.Shown("UpgradesScreen"));
  EXPECT_GT(w.Squad().updates, updates);
  EXPECT_EQ(
      Names(analytics.Take(), "offer_"),
      (std::vector<std::string>{"offer_show_popup improve_1 double", "offer_skip_popup improve_1 double"}));
}

// Every card of an offer of three may be taken, one by one; the third closes the dialog.
TEST(ImprovementsDialog, AllThreeOneByOne) {
  UIWorld w;
  w.PlayLevel(4, [](DataGameState3&) {});
  Heard<Corvans::SignalUIHideDialogImprovements> closed;
  w.Send(Corvans::SignalUIShowDialogImprovements{});
  ASSERT_EQ(Dialog(w).MaxSelectNumber(), 3);
  for (int left = 3; left > 0; --left)
    ASSERT_TRUE(w.Tap(Card(0) + "/ButtonGetFree")) << left;
  EXPECT_EQ(closed.Count(), 1u);
  EXPECT_FALSE(w.Shown(kDialog));
  const auto& level = w.Data().LevelState();
  EXPECT_EQ(level.AbilityIndexes.size() + level.WeaponIndexes.size(), 3u);
}

// Of an offer of two, the second improvement is taken through the reward offer: the card keeps
// only its offer button, the improvement is marked as a reward and the enemies get weaker.
// (One weapon available and nothing else: the offer is that weapon twice.)
TEST(ImprovementsDialog, TheSecondOfTwoComesThroughTheRewardOffer) {
  UIWorld w;
  w.PlayLevel(4, [](DataGameState3&) {});
  OnlyWeapons({0, 20, 20, 20});
  AnalyticsTests::AnalyticsWorld analytics(false);
  analytics.StartSession();
  Heard<Corvans::SignalDecreaseEnemyDifficulty> weaker;
  Heard<Corvans::SignalUIChoiceImprovement> chosen;
  w.Send(Corvans::SignalUIShowDialogImprovements{});
  ASSERT_EQ(Dialog(w).MaxSelectNumber(), 2);
  ASSERT_TRUE(w.Tap(Card(0) + "/ButtonGetFree"));
  EXPECT_EQ(weaker.Count(), 0u);
  EXPECT_FALSE(w.Shown(Card(0) + "/ButtonGetFree"));
  ASSERT_TRUE(w.Shown(Card(0) + "/ButtonGetVideoAd"));
  EXPECT_FALSE(w.Shown(Card(1)));
  ASSERT_TRUE(w.Tap(Card(0) + "/ButtonGetVideoAd"));
  EXPECT_EQ(weaker.Count(), 1u);
  ASSERT_EQ(chosen.Count(), 2u);
  EXPECT_TRUE(w.Get<Corvans::UI::UIImprovementItem>(Card(0)).Improvement.RewardedVideo);
  EXPECT_EQ(Plovex::Common::ToolBox::Get<Corvans::Controllers::AdService>()->Placement(),
            Corvans::Controllers::RewardedVideoPlacement::IMPROVEMENT_1);
  EXPECT_FALSE(w.Shown(kDialog));
  EXPECT_EQ(w.Data().LevelState().WeaponIndexes, (std::vector<int>{0, 0}));
  EXPECT_EQ(
      Names(analytics.Take(), "offer_"),
      (std::vector<std::string>{"offer_show_popup improve_1 single", "offer_accept_popup improve_1 single"}));
}

// With nothing to offer the dialog closes as soon as it opens and the upgrades follow.
TEST(ImprovementsDialog, AnEmptyOfferClosesAtOnce) {
  UIWorld w;
  w.PlayLevel(4, [](DataGameState3&) {});
  OnlyWeapons({20});
  Config().BonusItems->Abilities.clear();
  Heard<Corvans::SignalUIHideDialogImprovements> closed;
  w.Send(Corvans::SignalUIShowDialogImprovements{});
  EXPECT_EQ(closed.Count(), 1u);
  EXPECT_FALSE(w.Shown("ImprovementsScreen"));
  EXPECT_TRUE(w.Shown("UpgradesScreen"));
  w.Frames(2);
  EXPECT_TRUE(w.Shown("UpgradesScreen"));
}

// Every authored ability and weapon makes a readable card: its own icon, its name and what it
// does in the player's language, the level of a passive ability, and the active abilities'
// colours; a just-unlocked item says it is new.
TEST(ImprovementsDialog, EveryItemHasAReadableCard) {
  UIWorld w;
  w.PlayLevel(4, [](DataGameState3&) {});
  w.Send(Corvans::SignalUIShowDialogImprovements{});
  auto& card = w.Get<Corvans::UI::UIImprovementItem>(Card(0));
  std::vector<const Corvans::Data::Items::ItemBase*> items;
  for (const auto& a : Config().BonusItems->Abilities)
    items.push_back(a.Get());
  for (const auto& wpn : Config().BonusItems->Weapons)
    items.push_back(wpn.Get());
  ASSERT_EQ(items.size(), 25u);
  std::set<std::string> icons;
  for (const auto* item : items) {
    SCOPED_TRACE(item->Name);
    const auto* ability = dynamic_cast<const ItemAbility*>(item);
    const bool leveled = ability != nullptr && !ability->IsActive && ability->ImpactValue.size() > 1;
    card.SetImprovement(Corvans::UI::ViewImprovement{0, item, leveled ? 1 : 0, false}, true, false, false);
    const std::string name = w.TextOf(Card(0) + "/Header/Name");
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, item->Name) << "a localized name";
    const std::string info = w.TextOf(Card(0) + "/Info");
    EXPECT_FALSE(info.empty());
    EXPECT_EQ(info.find('{'), std::string::npos);
    EXPECT_EQ(w.TextOf(Card(0) + "/Level"), leveled ? "lvl.2" : "");
    ASSERT_TRUE(item->Icon);
    EXPECT_EQ(w.Get<Engine::UI::Image>(Card(0) + "/LogoRing/Logo").Sprite, item->Icon);
    EXPECT_TRUE(w.Get<Engine::UI::Image>(Card(0) + "/LogoRing/Values").Sprite);
    icons.insert(item->Icon->Path());
    const bool active = ability != nullptr && ability->IsActive;
    EXPECT_EQ(w.Get<Engine::UI::Image>(Card(0) + "/Header").Color == Engine::Color::White(), !active);
    EXPECT_EQ(w.Shown(Card(0) + "/New"), item->AvailableFromLevel == 4);
  }
  EXPECT_EQ(icons.size(), items.size()) << "one icon per item";
  Engine::UI::Text& info = w.Get<Engine::UI::Text>(Card(0) + "/Info");
  card.SetImprovement(
      Corvans::UI::ViewImprovement{0, Config().BonusItems->FindAbility(AbilityType::GRENADE), 0, false}, true,
      false, false);
  EXPECT_EQ(info.GetText(), "Throw a grenade into the enemy. Ready every 6 s")
      << "halved: the default skin lists it";
  card.SetImprovement(
      Corvans::UI::ViewImprovement{0, Config().BonusItems->FindAbility(AbilityType::ATACK), 2, false}, true,
      false, false);
  EXPECT_EQ(info.GetText(), "+10% squad attack");
  EXPECT_EQ(w.TextOf(Card(0) + "/Level"), "lvl.3");
}
