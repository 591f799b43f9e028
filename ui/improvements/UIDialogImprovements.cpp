/*
 * Runs one opening of the improvements offer. Enabling it draws the offer and fills the cards; a
 * card's tap comes back as SignalUIChoiceImprovement, which writes the choice into the level
 * state, removes it from the offer and either refills the cards or asks for the dialog to be
 * closed. The static counters describe the current opening and are also read by the cards through
 * OfferPlacement, so they must be reset before the first Refresh.
 */
#include "ui/improvements/UIDialogImprovements.h"

#include <algorithm>

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "services/analytics/Analytics.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ISquad.h"
#include "state/items/ItemBase.h"
#include "ui/common/UIServices.h"
#include "ui/improvements/UIImprovementItem.h"
#include "ui/improvements/WeightChancesAbilitiesAlgorithm.h"

namespace Corvans::UI {

using Controllers::Analytics;
using Controllers::RewardedVideoPlacement;
using Plovex::Common::ToolBox;

int UIDialogImprovements::SelectImprovementCounter = 0;
int UIDialogImprovements::OfferCounter = 0;

void UIDialogImprovements::Describe(Engine::TypeBuilder<UIDialogImprovements>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("Items", &UIDialogImprovements::Items)
      .Field("ButtonContinue", &UIDialogImprovements::ButtonContinue)
      .Field("TutorialObjects", &UIDialogImprovements::TutorialObjects)
      .Method("OnClickContinue", &UIDialogImprovements::OnClickContinue);
}

// NONE until Refresh has raised OfferCounter after the first take.
RewardedVideoPlacement UIDialogImprovements::OfferPlacement() {
  switch (OfferCounter) {
    case 1:
      return RewardedVideoPlacement::IMPROVEMENT_1;
    case 2:
      return RewardedVideoPlacement::IMPROVEMENT_2;
    default:
      return RewardedVideoPlacement::NONE;
  }
}

void UIDialogImprovements::OnEnabled() {
  SelectImprovementCounter = 0;
  OfferCounter = 0;
  doubleOffer = false;
  SetShown(ButtonContinue, false);
  BindTap(ButtonContinue, [this] { OnClickContinue(); });
  WeightChancesAbilitiesAlgorithm algorithm(GameData(), *ToolBox::Get<Configs::ConfigMain>());
  // Drawn here only: later refreshes show what is left of this list. maxSelectNumber keeps the
  // original size, which Refresh needs to tell an offer of two from a larger one that has shrunk.
  availableItems = algorithm.GenerateItems();
  maxSelectNumber = static_cast<int>(availableItems.size());
  Refresh();
}

void UIDialogImprovements::OnDisabled() {
  SelectImprovementCounter = 0;
  maxSelectNumber = 0;
  availableItems.clear();
  // The squad takes up what was chosen.
  if (Controllers::ISquad* squad = Squad()) squad->UpdateSoldiers(false);
}

void UIDialogImprovements::Refresh() {
  // An offer drawn empty asks to close right away; the rest of the method then just hides every
  // card.
  if (SelectImprovementCounter > 2 || availableItems.empty())
    ToolBox::Signals().Send(SignalUIHideDialogImprovements{});
  for (const auto& card : Items)
    if (UIImprovementItem* c = card.Get()) c->Owner().SetActive(false);
  auto show = [this](size_t card, const ViewImprovement& improvement, bool free) {
    UIImprovementItem* c = card < Items.size() ? Items[card].Get() : nullptr;
    if (c == nullptr) return;
    c->Owner().SetActive(true);
    c->SetImprovement(improvement, free, false, false);
  };
  // An offer of two has one improvement left after the first take, and that one gets the offer
  // button. An offer of three has two left at that point, so both remain free.
  if (maxSelectNumber == 2 && availableItems.size() == 1) {
    show(0, availableItems.front(), false);
  } else {
    for (size_t i = 0; i < availableItems.size(); ++i)
      show(i, availableItems[i], true);
  }
  doubleOffer = SelectImprovementCounter == 1 && availableItems.size() == 2;
  if (SelectImprovementCounter == 1) {
    // Raised before OfferPlacement is read, otherwise the report would carry NONE.
    OfferCounter += 1;
    Analytics::OnOfferShowPopup(GameData().NewContext(), OfferPlacement(), doubleOffer);
  }
  for (const auto& hint : TutorialObjects)
    SetShown(hint, false);
}

void UIDialogImprovements::HandleSignal(const SignalUIChoiceImprovement& signal) {
  if (signal.Improvement == nullptr) return;
  // The signal points at the sending card's own field, which Refresh overwrites when it refills
  // the cards, so the choice is copied first.
  const ViewImprovement taken = *signal.Improvement;
  PlayUiClick();
  WriteIntoLevelState(taken);
  // Matched by Index, not Item, because an offer can hold the same weapon twice. The remaining
  // indexes are not renumbered, so they stay unique while the cards close up from the first one.
  std::erase_if(availableItems, [&](const ViewImprovement& v) { return v.Index == taken.Index; });
  SelectImprovementCounter += 1;
  if (SelectImprovementCounter == 1) {
    Engine::Ref<Engine::UI::Button> button = ButtonContinue;
    Plovex::Common::Tools::StartTimer(*this, kContinueDelay, [button] { SetShown(button, true); });
  }
  if (SelectImprovementCounter == maxSelectNumber)
    ToolBox::Signals().Send(SignalUIHideDialogImprovements{});
  else
    Refresh();
}

void UIDialogImprovements::WriteIntoLevelState(const ViewImprovement& improvement) {
  Data::DataLevelState& level = GameData().LevelState();
  if (const auto* ability = dynamic_cast<const Data::Items::ItemAbility*>(improvement.Item)) {
    // The offered level replaces the held one instead of being added to it: an ability held at
    // level 1 and offered at 2 ends at 2. A type not held yet gets a new entry.
    if (Data::Items::AbilityLevel* owned = level.FindAbility(ability->AbilityType))
      owned->Level = improvement.Level;
    else
      level.AbilityIndexes.emplace_back(ability->AbilityType).Level = improvement.Level;
    return;
  }
  // The null check can come this late because dynamic_cast of a null pointer just gives null.
  if (improvement.Item == nullptr) return;
  const auto& bonus = ToolBox::Get<Configs::ConfigMain>()->BonusItems;
  // The level state stores a weapon as its index in BonusItems, so a weapon not found there is not
  // recorded.
  int index = bonus ? bonus->GetWeaponIndex(improvement.Item->Name) : -1;
  if (index >= 0) level.WeaponIndexes.push_back(index);
}

void UIDialogImprovements::OnClickContinue() {
  Analytics::OnOfferSkipPopup(GameData().NewContext(), OfferPlacement(), doubleOffer);
  PlayUiClick();
  ToolBox::Signals().Send(SignalUIHideDialogImprovements{});
}

}  // namespace Corvans::UI
