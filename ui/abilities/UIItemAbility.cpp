/*
 * Runs one ability view from set-up to tap to ready again. SetItem fixes the item and its
 * cool-down, OnClickActivate starts the timer and sends the signal, and Update counts down and
 * drains the fill. A timer at or below 0 means ready, and taps, punches and Update all go by that.
 * The tutorial hand is shown apart from this cycle and is put away by a tap or by its own timer.
 */
#include "ui/abilities/UIItemAbility.h"

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/items/ItemBase.h"
#include "ui/abilities/AbilityCooldown.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Configs::AbilityType;
using Plovex::Common::ToolBox;

void UIItemAbility::Describe(Engine::TypeBuilder<UIItemAbility>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("Icon", &UIItemAbility::Icon)
      .Field("TextImpact", &UIItemAbility::TextImpact)
      .Field("ImageTimer", &UIItemAbility::ImageTimer)
      .Field("ButtonActivateAbility", &UIItemAbility::ButtonActivateAbility)
      .Field("TutorialHand", &UIItemAbility::TutorialHand);
}

void UIItemAbility::SetItem(const Data::Items::ItemAbility& item) {
  ability = &item;
  if (Engine::UI::Image* icon = Icon.Get()) icon->Sprite = item.Icon;
  updateAbility = false;
  timer = 0;
  // A passive item leaves here with updateAbility still false, so Update does nothing for it and
  // no tap is bound.
  if (!item.IsActive) {
    SetImpactValue(GameData().GetAbilityImpact(item.AbilityType));
    return;
  }
  updateAbility = true;
  cooldown = AbilityCooldown(item);
  SetFill(0);
  BindTap(ButtonActivateAbility, [this] { OnClickActivate(); });
  SetShown(ButtonActivateAbility, true);
}

void UIItemAbility::SetImpactValue(float value) {
  // GeneralNumber also rounds off float noise: 1.2 gives about 20.000005, shown as "+20%".
  SetText(TextImpact, "+" + GeneralNumber((value - 1) * 100) + "%");
}

void UIItemAbility::SetFill(float fill) {
  if (Engine::UI::Image* image = ImageTimer.Get()) image->FillAmount = fill;
}

void UIItemAbility::Update() {
  if (!updateAbility || timer <= 0) return;
  timer -= Engine::Time::DeltaTime();
  if (timer > 0) {
    // The cool-down is above 0 here, because the timer was started from it; 3 seconds left of 12
    // fill a quarter.
    SetFill(timer / cooldown);
    return;
  }
  SetFill(0);
  // Reached once per cool-down, as the next frame returns at the top. The aid kit is left out here
  // and gets its punch from SignalUIPunchAbility.
  if (ability->AbilityType != AbilityType::AID_KIT) PunchIcon();
}

void UIItemAbility::OnClickActivate() {
  // Comes before the checks, so a tap during the cool-down puts the hand away too.
  SetShown(TutorialHand, false);
  if (ability == nullptr || timer > 0) return;
  PlayUiClick();
  timer = cooldown;
  // With no cool-down the fill must stay empty: Update returns at once for a timer of 0 and would
  // never clear it.
  if (cooldown > 0) SetFill(1);
  auto& bus = ToolBox::Signals();
  switch (ability->AbilityType) {
    case AbilityType::GRENADE:
      bus.Send(SignalAbilityGrenade{});
      break;
    case AbilityType::AIR_STRIKE:
      bus.Send(SignalAbilityAirStrike{});
      break;
    case AbilityType::AID_KIT:
      bus.Send(SignalAbilityAidKit{});
      break;
    default:
      break;
  }
}

void UIItemAbility::PunchIcon() {
  Engine::UI::Button* button = ButtonActivateAbility.Get();
  if (button == nullptr) return;
  Engine::Transform& t = button->GetTransform();
  // Finishes a punch still running, so that the new one starts from the resting scale and not from
  // a swollen one.
  Engine::Tweens::Complete(t);
  Engine::Tweens::PunchScale(t, Plovex::Common::Tools::ToVector(kPunch), kPunchTime, 2, 1);
}

void UIItemAbility::HandleSignal(const SignalUIPunchAbility& signal) {
  if (ability == nullptr || ability->AbilityType != signal.AbilityType || timer > 0) return;
  PunchIcon();
  if (signal.AbilityType != AbilityType::AID_KIT) return;
  int& tutorial = GameData().TutorialState().TutorialAidKit;
  if (tutorial != 0) return;
  // Kept in the tutorial state, so the aid kit's hand appears with the first accepted punch and
  // later ones only move the icon.
  tutorial = 1;
  ShowTutorial(false);
}

void UIItemAbility::ShowTutorial(bool infinity) {
  Engine::SceneObject* hand = TutorialHand.Get();
  if (hand == nullptr) return;
  hand->SetActive(true);
  if (infinity) return;
  const auto* settings = ToolBox::Get<Configs::GameSettings>();
  // The timer holds a Ref and looks the hand up again when it fires, since the object may be gone
  // by then.
  Engine::Ref<Engine::SceneObject> ref = TutorialHand;
  Plovex::Common::Tools::StartTimer(*this, settings != nullptr ? settings->TutorialAbilityTime : 0, [ref] {
    if (Engine::SceneObject* h = ref.Get()) h->SetActive(false);
  });
}

}  // namespace Corvans::UI
