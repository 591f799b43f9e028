/*
 * Draws one upgrade row: the caller supplies the figures and an action, and UpdateButtonState
 * stores the action and leaves a single purchase button showing. Buy later runs that action with
 * the chosen price type; the row itself charges nothing and compares money with the price just to
 * choose the button. Passive abilities scale the displayed value and gain, not the level or the
 * price.
 */
#include "ui/upgrades/UIUpgradeItem.h"

#include <string>

#include "core/numbers/NumericalFormatter.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/items/ItemBase.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Configs::AbilityType;

namespace {
constexpr float kPunch = 0.15f;
constexpr float kPunchTime = 0.5f;

}  // namespace

void UIUpgradeItem::Describe(Engine::TypeBuilder<UIUpgradeItem>& t) {
  t.Field("ButtonBuyMoney", &UIUpgradeItem::ButtonBuyMoney)
      .Field("ButtonBuyHard", &UIUpgradeItem::ButtonBuyHard)
      .Field("ButtonBuyOffer", &UIUpgradeItem::ButtonBuyOffer)
      .Field("Value", &UIUpgradeItem::Value)
      .Field("Level", &UIUpgradeItem::Level)
      .Field("Cost", &UIUpgradeItem::Cost)
      .Field("HardCost", &UIUpgradeItem::HardCost)
      .Field("AbilitiesParent", &UIUpgradeItem::AbilitiesParent)
      .Field("AbilityLogoTemplate", &UIUpgradeItem::AbilityLogoTemplate)
      .Field("ValueColorDefault", &UIUpgradeItem::ValueColorDefault)
      .Field("ValueColorAbility", &UIUpgradeItem::ValueColorAbility);
}

void UIUpgradeItem::Awake() {
  BindTaps();
}

void UIUpgradeItem::BindTaps() {
  BindTap(ButtonBuyMoney, [this] { OnClickMoney(); });
  BindTap(ButtonBuyHard, [this] { OnClickHard(); });
  BindTap(ButtonBuyOffer, [this] { OnClickOffer(); });
}

void UIUpgradeItem::Buy(Data::PriceType priceType) {
  // The action refreshes the dialog, which hands this row a new action: call a copy.
  UpgradeAction action = upgradeAction;
  // A row without an action skips the call but still clicks.
  if (action) action(priceType);
  PlayUiClick();
}

// The cases are tried in order: top level, enough money, then offer or hard price. The returned
// Status names the case, and HARD_PRICE also covers a row that shows the offer button.
UIUpgradeItem::Status UIUpgradeItem::UpdateButtonState(
    int currentValue, int increment, int level, int maxLevel, int64_t price, UpgradeAction action,
    const std::vector<const Data::Items::ItemAbility*>& passiveAbilities, bool rewardOffer) {
  upgradeAction = std::move(action);
  if (Engine::UI::Text* label = Level.Get()) {
    const auto* settings = Plovex::Common::ToolBox::Get<Configs::GameSettings>();
    label->Owner().SetActive(settings != nullptr && settings->ShowUpgradeLevel);
    // Levels count from 0 inside and from 1 on screen: level 0 reads 1.
    label->SetText(std::to_string(level + 1));
  }

  const float f = ShowAbilities(passiveAbilities);
  if (Engine::UI::Text* value = Value.Get()) {
    value->Color = f > 1 ? ValueColorAbility : ValueColorDefault;
    // The factor scales value and gain separately and the casts drop the fraction: with a factor
    // of 1.75, a value of 10 and a gain of 5 read 17 and +8. At the top level the gain is left
    // out.
    std::string text = std::to_string(static_cast<int64_t>(f * static_cast<float>(currentValue)));
    if (level < maxLevel)
      text += "<color=#38A113> +" + std::to_string(static_cast<int64_t>(f * static_cast<float>(increment))) +
              "</color>";
    value->SetText(text);
  }

  // All three are hidden first, so that a button of the previous state cannot stay beside the new
  // one.
  SetShown(ButtonBuyMoney, false);
  SetShown(ButtonBuyHard, false);
  SetShown(ButtonBuyOffer, false);
  // Undoes the disabling done at the top level, since the same button serves both cases.
  if (Engine::UI::Button* money = ButtonBuyMoney.Get()) money->Interactable = true;
  BindTaps();

  if (level >= maxLevel) {
    SetShown(ButtonBuyMoney, true);
    if (Engine::UI::Button* money = ButtonBuyMoney.Get()) money->Interactable = false;
    SetText(Cost, "max");
    return Status::MAX_LEVEL;
  }
  Controllers::DataHelper& data = GameData();
  // Money equal to the price is enough: 100 buys an upgrade costing 100.
  if (data.GameState().Money >= price) {
    SetShown(ButtonBuyMoney, true);
    SetText(Cost, Formatter().Format(price));
    return Status::ENOUGH_MONEY;
  }
  const auto* hard = Plovex::Common::ToolBox::Get<Configs::ConfigMain>()->Balance().ConfigBalanceHard.Get();
  const int hardPrice = hard != nullptr ? hard->UpSquadPrice : 0;
  // The offer needs both the caller's flag and an assigned button, or the row falls back to the
  // hard price. The hard button is shown without comparing the currency held; that is settled when
  // the dialog charges.
  if (rewardOffer && ButtonBuyOffer) {
    SetShown(ButtonBuyOffer, true);
  } else {
    SetShown(ButtonBuyHard, true);
    SetText(HardCost, std::to_string(hardPrice));
  }
  return Status::HARD_PRICE;
}

// The abilities' shares add up rather than multiply: 0.5 and 0.25 give 1 + 0.5 + 0.25 = 1.75. Just
// the first ImpactValue of each counts. The sum is built even without a parent or template for the
// icons.
float UIUpgradeItem::ShowAbilities(const std::vector<const Data::Items::ItemAbility*>& passiveAbilities) {
  float f = 1;
  Engine::SceneObject* parent = AbilitiesParent.Get();
  // Removes the icons of the previous update, which would otherwise pile up with every refresh.
  if (parent != nullptr) Plovex::Common::Tools::DestroyChildren(*parent);
  for (const Data::Items::ItemAbility* ability : passiveAbilities) {
    if (ability == nullptr) continue;
    if (parent != nullptr && AbilityLogoTemplate) {
      Engine::SceneObject* logo = Engine::Instantiate(*AbilityLogoTemplate, parent);
      if (Engine::SceneObject* icon = logo->Find("Icon"))
        if (auto* image = icon->GetComponent<Engine::UI::Image>()) image->Sprite = ability->Icon;
    }
    // Only attack and health raise the shown value; a weapon-speed ability shows its icon.
    if ((ability->AbilityType == AbilityType::ATACK || ability->AbilityType == AbilityType::HEALTH) &&
        !ability->ImpactValue.empty())
      f += ability->ImpactValue.front();
  }
  return f;
}

void UIUpgradeItem::PlayUpgradeVFX() {
  if (Engine::SceneObject* logo = Owner().Find("Logo")) {
    Engine::Transform& t = logo->GetTransform();
    // A punch still running could leave the logo at an in-between scale; it is stopped and the
    // scale reset so that the new one starts from 1.
    Engine::Tweens::Kill(t);
    t.SetLocalScale({1, 1, 1});
    // Unscaled: the dialog holds the game still.
    Engine::Tweens::PunchScale(t, Plovex::Common::Tools::ToVector(kPunch), kPunchTime, 2, 1)
        .SetUnscaledTime();
  }
  PlayUiClick();
}

}  // namespace Corvans::UI
