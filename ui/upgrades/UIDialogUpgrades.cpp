/*
 * Rows, key tables and analytics batches are all indexed by the Row enum. Refresh reads each row's
 * state anew through StateOf and hands UIUpgradeItem the figures together with an action that
 * leads back to Buy. Buy moves the tutorial on, takes the payment and calls Apply, which raises
 * the stored level, reports the upgrade and refreshes all rows, since one purchase changes what
 * the others can afford. OnEnabled and OnDisabled form a pair: the first stops time and starts
 * fresh batches, the second restores time and pushes them.
 */
#include "ui/upgrades/UIDialogUpgrades.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "services/ads/AdService.h"
#include "services/analytics/Analytics.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ISquad.h"
#include "ui/common/UIServices.h"
#include "ui/upgrades/UIUpgradeItem.h"

namespace Corvans::UI {

using Controllers::Analytics;
using Controllers::RewardedVideoPlacement;
using Plovex::Common::ToolBox;

namespace {
const Configs::ConfigMain& Config() {
  return *ToolBox::Get<Configs::ConfigMain>();
}
// With no hard balance config the price is 0, so OfferAvailable finds no shortage for a player
// holding 0 or more.
int HardPrice() {
  const Configs::ConfigBalanceHard* hard = Config().Balance().ConfigBalanceHard.Get();
  return hard != nullptr ? hard->UpSquadPrice : 0;
}
// Indexed by Row, like kPlacements below: the entries must stay in the order NUMBER, ATTACK,
// HEALTH.
constexpr const char* kKeys[] = {UIDialogUpgrades::KEY_UP_NUMBER, UIDialogUpgrades::KEY_UP_ATTACK,
                                 UIDialogUpgrades::KEY_UP_HEALTH};
constexpr RewardedVideoPlacement kPlacements[] = {RewardedVideoPlacement::UPGRADE_NUMBER,
                                                  RewardedVideoPlacement::UPGRADE_ATTACK,
                                                  RewardedVideoPlacement::UPGRADE_HEALTH};
}  // namespace

void UIDialogUpgrades::Describe(Engine::TypeBuilder<UIDialogUpgrades>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("UpgradeNumber", &UIDialogUpgrades::UpgradeNumber)
      .Field("UpgradeAttack", &UIDialogUpgrades::UpgradeAttack)
      .Field("UpgradeHealth", &UIDialogUpgrades::UpgradeHealth)
      .Field("TutorialPanel", &UIDialogUpgrades::TutorialPanel)
      .Field("TutorialHands", &UIDialogUpgrades::TutorialHands)
      .Field("MaxOfferUpgrades", &UIDialogUpgrades::MaxOfferUpgrades)
      .Method("OnClickContinue", &UIDialogUpgrades::OnClickContinue);
}

void UIDialogUpgrades::OnEnabled() {
  ToolBox::Signals().Send(SignalUIHideMessage{});
  if (Controllers::ISquad* squad = Squad()) squad->UpdateSoldiers(false);
  // Remembered before it is set to zero, so that closing gives back the speed that ran before
  // rather than a fixed 1.
  prevTimeScale = Engine::Time::TimeScale();
  Engine::Time::SetTimeScale(0);
  for (size_t i = 0; i < upgradeAnalytics.size(); ++i)
    upgradeAnalytics[i] = UpgradeItemAnalytics(kKeys[i]);
  // Counted per opening: closing and reopening the dialog renews the allowance.
  offersUsed = 0;
  Controllers::DataHelper& data = GameData();
  data.SendEnemyRewardAnalytics();
  Analytics::OnOpenUpgrades(data.NewContext());
  Refresh();
}

void UIDialogUpgrades::OnDisabled() {
  Engine::Time::SetTimeScale(prevTimeScale);
  const Controllers::CommonContext context = GameData().NewContext();
  for (UpgradeItemAnalytics& a : upgradeAnalytics)
    a.Push(context);
  Analytics::OnCloseUpgrades(context);
}

void UIDialogUpgrades::HandleSignal(const SignalAddMoney&) {
  Refresh();
}

void UIDialogUpgrades::OnClickContinue() {
  PlayUiClick();
  ToolBox::Signals().Send(SignalUIHideDialogUpgrades{});
}

UIUpgradeItem* UIDialogUpgrades::Item(Row row) const {
  switch (row) {
    case NUMBER:
      return UpgradeNumber.Get();
    case ATTACK:
      return UpgradeAttack.Get();
    case HEALTH:
      return UpgradeHealth.Get();
  }
  return nullptr;
}

// Returns a reference into the level state, so that the increment in Apply changes the stored
// level itself; HEALTH is served by the last return.
int& UIDialogUpgrades::LevelField(Row row) {
  Data::DataLevelState& level = GameData().LevelState();
  switch (row) {
    case NUMBER:
      return level.LevelNumber;
    case ATTACK:
      return level.LevelAttack;
    case HEALTH:
      break;
  }
  return level.LevelHealth;
}

UIDialogUpgrades::RowState UIDialogUpgrades::StateOf(Row row) const {
  Controllers::DataHelper& data = GameData();
  const Data::DataLevelState& level = data.LevelState();
  const Configs::ConfigBalance& balance = Config().Balance();
  const int campaignLevel = data.CurrentLevel();
  RowState s;
  switch (row) {
    case NUMBER:
      // Level 0 is one soldier and each level adds one: level 4 shows 5 with a gain of 1, and the
      // top level 14 shows 15.
      s = {level.LevelNumber + 1, 1, level.LevelNumber, kMaxLevelNumber,
           balance.GetPriceNumber(level.LevelNumber, campaignLevel)};
      break;
    case ATTACK:
      // The current value comes back through the second argument, while the return value is the
      // gain.
      s.increment = balance.GetValAttackIncrement(level.LevelAttack, s.currentValue);
      s.level = level.LevelAttack;
      s.maxLevel = kMaxLevelAttack;
      s.price = balance.GetPriceAttack(level.LevelAttack, campaignLevel);
      break;
    case HEALTH:
      s.increment = balance.GetValHealthIncrement(level.LevelHealth, s.currentValue);
      s.level = level.LevelHealth;
      s.maxLevel = kMaxLevelHealth;
      s.price = balance.GetPriceHealth(level.LevelHealth, campaignLevel);
      break;
  }
  return s;
}

void UIDialogUpgrades::Refresh() {
  RefreshTutorial();
  for (Row row : {NUMBER, ATTACK, HEALTH})
    RefreshRow(row);
}

// Each move puts its object last among its siblings, so the order matters: first the panel, then
// the row to be tapped, then the hands. At step 1 that is the attack row with the second hand
// active; from step 3 on the panel and the hands are hidden.
void UIDialogUpgrades::RefreshTutorial() {
  const int step = GameData().TutorialState().TutorialUpgrades;
  const bool tutorial = step < kTutorialSteps;
  if (Engine::SceneObject* panel = TutorialPanel.Get()) {
    panel->SetActive(tutorial);
    if (tutorial) panel->SetAsLastSibling();
  }
  if (tutorial)
    if (UIUpgradeItem* item = Item(static_cast<Row>(step < 0 ? 0 : step))) item->Owner().SetAsLastSibling();
  for (size_t i = 0; i < TutorialHands.size(); ++i) {
    Engine::SceneObject* hand = TutorialHands[i].Get();
    if (hand == nullptr) continue;
    hand->SetActive(tutorial && static_cast<int>(i) == step);
    if (tutorial) hand->SetAsLastSibling();
  }
}

void UIDialogUpgrades::RefreshRow(Row row) {
  UIUpgradeItem* item = Item(row);
  if (item == nullptr) return;
  std::vector<const Data::Items::ItemAbility*> passives;
  const Data::DataLevelState& level = GameData().LevelState();
  // The squad size row takes no passive abilities; for the other two the list stays empty when no
  // bonus item config is set.
  if (row != NUMBER && Config().BonusItems)
    passives = Config().BonusItems->FindAbilities(row == ATTACK ? level.FindAttackAbilities()
                                                                : level.FindHealthAbilities());
  const RowState s = StateOf(row);
  item->UpdateButtonState(
      s.currentValue, s.increment, s.level, s.maxLevel, s.price,
      [this, row](Data::PriceType priceType) { Buy(row, priceType); }, passives, OfferAvailable());
}

// The money shortage is not tested here: UIUpgradeItem turns to the offer only after the soft
// price has proved too high. With a limit of 1 and a hard price of 10, holding 9 gives an offer,
// and one granted reward ends it.
bool UIDialogUpgrades::OfferAvailable() const {
  return offersUsed < MaxOfferUpgrades && GameData().GameState().HardCurrency < HardPrice();
}

void UIDialogUpgrades::Buy(Row row, Data::PriceType priceType) {
  Controllers::DataHelper& data = GameData();
  const RowState s = StateOf(row);
  int& step = data.TutorialState().TutorialUpgrades;
  const bool tutorialStep = step == static_cast<int>(row);
  // A tap counts for the tutorial only on the row whose number equals the step, and it counts
  // whether or not the purchase succeeds. At step 0 a tap on NUMBER moves to 1, and 1 is reported;
  // a tap on ATTACK leaves the step alone.
  if (tutorialStep) {
    step += 1;
    Analytics::OnTutorialCompleteUpgradeStep(data.NewContext(), step);
  }
  if (s.level >= s.maxLevel) return;
  bool paid = false;
  switch (priceType) {
    case Data::PriceType::HARD:
      if (data.BuyHard(HardPrice())) {
        paid = true;
        Apply(row, HardPrice(), priceType);
      }
      break;
    case Data::PriceType::SOFT:
      if (data.BuySoft(s.price)) {
        paid = true;
        Apply(row, s.price, priceType);
      }
      break;
    case Data::PriceType::REWORDED_VIDEO: {
      Controllers::AdService* ads = OfferAvailable() ? Ads() : nullptr;
      if (ads == nullptr) break;
      const int before = offersUsed;
      ads->ShowRewardedVideo(data.NewContext(), kPlacements[row], [this, row](bool granted) {
        if (!granted) return;
        // Counted before Apply, whose Refresh asks OfferAvailable: otherwise the rows would still
        // show the offer just used up.
        ++offersUsed;
        Apply(row, 0, Data::PriceType::REWORDED_VIDEO);
      });
      paid = offersUsed != before;  // the grant runs inside the request
      break;
    }
    default:
      break;
  }
  // Nothing bought: the row stays; only the tutorial, if it moved on, shows its next step.
  if (!paid && tutorialStep) RefreshTutorial();
}

void UIDialogUpgrades::Apply(Row row, int64_t paid, Data::PriceType priceType) {
  auto& bus = ToolBox::Signals();
  if (row == NUMBER) bus.Send(Missions::SignalMissionEvent{Missions::MissionType::BUY_SOLDIERS});
  int& level = LevelField(row);
  // Raised first, so that the analytics get the new level and Refresh works out the next price
  // from it.
  level += 1;
  upgradeAnalytics[row].UpgradeItem(level, paid, priceType);
  // The negative amount reports money spent and makes HandleSignal refresh the dialog. A hard or
  // video purchase sends no such signal, hence the explicit Refresh below.
  if (priceType == Data::PriceType::SOFT) bus.Send(SignalAddMoney{-paid});
  bus.Send(SignalUpgradeCharacter{});
  Refresh();
  if (UIUpgradeItem* item = Item(row)) item->PlayUpgradeVFX();
}

}  // namespace Corvans::UI
