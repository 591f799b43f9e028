/*
 * Refresh picks one of two buttons from the squad's death count, and the taps bound in Awake lead
 * either to the upgrades dialog or to recovery. The recovery price worked out by Refresh is kept
 * in a field, and the click charges that same figure. Both ways of paying end in Recover, which
 * sends the recovery signal and refreshes.
 */
#include "ui/upgrades/UIButtonUpgrade.h"

#include "core/numbers/NumericalFormatter.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ISquad.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void UIButtonUpgrade::Describe(Engine::TypeBuilder<UIButtonUpgrade>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("ButtonUpgrades", &UIButtonUpgrade::ButtonUpgrades)
      .Field("IndicatorUpgrades", &UIButtonUpgrade::IndicatorUpgrades)
      .Field("ButtonRecovery", &UIButtonUpgrade::ButtonRecovery)
      .Field("TitleRecoveryMoney", &UIButtonUpgrade::TitleRecoveryMoney)
      .Field("TitleRecoveryMoneyText", &UIButtonUpgrade::TitleRecoveryMoneyText)
      .Field("TitleRecoveryFree", &UIButtonUpgrade::TitleRecoveryFree);
}

void UIButtonUpgrade::Awake() {
  BindTap(ButtonUpgrades, [this] { OnClickUpgrades(); });
  BindTap(ButtonRecovery, [this] { OnClickRecovery(); });
}

void UIButtonUpgrade::OnEnabled() {
  Refresh();
}

void UIButtonUpgrade::HandleSignal(const SignalAddMoney&) {
  Refresh();
}

void UIButtonUpgrade::HandleSignal(const SignalDeathCorvan&) {
  Refresh();
}

// Without a squad the count is zero and the upgrades button is shown. That branch leaves
// recoveryPrice at its earlier value, as the recovery button is hidden then.
void UIButtonUpgrade::Refresh() {
  Controllers::ISquad* squad = Squad();
  const int dead = squad != nullptr ? squad->DeathSoldiersCount() : 0;
  Controllers::DataHelper& data = GameData();
  if (dead == 0) {
    SetShown(ButtonUpgrades, true);
    SetShown(ButtonRecovery, false);
    SetShown(IndicatorUpgrades, data.HasUpgrade());
    return;
  }
  SetShown(ButtonUpgrades, false);
  SetShown(ButtonRecovery, true);
  recoveryPrice = ToolBox::Get<Configs::ConfigMain>()->Balance().GetPriceRecovery(dead, data.CurrentLevel());
  // Both titles are hidden first so that just one remains: with a price of 300, money of 299 shows
  // the free title and 300 shows the price.
  SetShown(TitleRecoveryMoney, false);
  SetShown(TitleRecoveryFree, false);
  if (data.GameState().Money < recoveryPrice) {
    SetShown(TitleRecoveryFree, true);
    return;
  }
  SetShown(TitleRecoveryMoney, true);
  SetText(TitleRecoveryMoneyText, Formatter().Format(recoveryPrice));
}

void UIButtonUpgrade::OnClickUpgrades() {
  ToolBox::Signals().Send(SignalUIShowDialogUpgrades{});
}

void UIButtonUpgrade::OnClickRecovery() {
  PlayUiClick();
  Controllers::DataHelper& data = GameData();
  // The same strict comparison as in Refresh, made again with the money held at the tap. The offer
  // branch takes no money, and a reward not granted leaves the soldiers dead.
  if (data.GameState().Money < recoveryPrice) {
    if (Controllers::AdService* ads = Ads())
      ads->ShowRewardedVideo(data.NewContext(), Controllers::RewardedVideoPlacement::RECOVERY,
                             [this](bool granted) {
                               if (granted) Recover();
                             });
    return;
  }
  // The price was checked just above, so the purchase goes through.
  data.BuySoft(recoveryPrice);
  // The amount is negative because money was spent: a price of 300 is sent as -300.
  ToolBox::Signals().Send(SignalAddMoney{-recoveryPrice});
  Recover();
}

void UIButtonUpgrade::Recover() {
  // The signal goes first: a Refresh ahead of it would still count the dead and keep the recovery
  // button.
  ToolBox::Signals().Send(SignalOnClickButtonRecovery{});
  Refresh();
}

}  // namespace Corvans::UI
