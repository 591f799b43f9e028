/*
 * Shows one currency as plain digits and animates its changes. A matching signal leads to
 * UpdateMoney(bool), which reads the balance and either writes it at once or starts two tweens: a
 * scale punch on the transform and a count-up targeted at this component. With separate targets,
 * Punch() can restart the scale without touching the count-up, while StopAnimations() ends both.
 * ShowDigits() keeps the last number in shown, where the next count-up begins.
 */
#include "ui/counters/UIMoneyPanel.h"

#include <charconv>

#include "core/signals/SignalsMoney.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "state/controllers/DataHelper.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UIMoneyPanel::Describe(Engine::TypeBuilder<UIMoneyPanel>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("PunchAnimation", &UIMoneyPanel::PunchAnimation)
      .Field("SkipInitialShow", &UIMoneyPanel::SkipInitialShow)
      .Field("MoneyType", &UIMoneyPanel::MoneyType)
      .Field("TextMoney", &UIMoneyPanel::TextMoney);
}

void UIMoneyPanel::OnEnabled() {
  StopAnimations();
  if (!SkipInitialShow) UpdateMoney(false);
}

void UIMoneyPanel::OnDisabled() {
  // Hiding the panel halfway settles the digits and the scale, so it does not come back half
  // grown.
  StopAnimations();
}

void UIMoneyPanel::HandleSignal(const SignalAddMoney&) {
  if (MoneyType == Data::PriceType::SOFT) UpdateMoney(PunchAnimation);
}

void UIMoneyPanel::HandleSignal(const SignalAddHardCurrency&) {
  if (MoneyType == Data::PriceType::HARD) UpdateMoney(PunchAnimation);
}

int64_t UIMoneyPanel::Balance() const {
  const Data::DataGameState3& state = GameData().GameState();
  return MoneyType == Data::PriceType::HARD ? state.HardCurrency : state.Money;
}

void UIMoneyPanel::UpdateMoney(bool punch) {
  int64_t balance = Balance();
  // An inactive panel takes the new value without animation. StopAnimations() has to run first:
  // completing an older count-up writes that one's rollTo, which ShowDigits() then overwrites with
  // the current balance.
  if (!punch || !Owner().ActiveInHierarchy()) {
    StopAnimations();
    ShowDigits(balance);
    return;
  }
  Punch();
  // The digits run from what they show now to the new balance over the punch.
  rollFrom = shown;
  rollTo = balance;
  rollPart = 0;
  Engine::Tweens::To([this] { return rollPart; },
                     [this](float part) {
                       rollPart = part;
                       // From 100 to 300, a part of 0.25 gives 100 + 200 * 0.25 = 150. When the
                       // balance falls, the difference is negative and the digits count down.
                       double v =
                           static_cast<double>(rollFrom) + static_cast<double>(rollTo - rollFrom) * part;
                       // The last step writes rollTo itself, because a double is exact for whole
                       // numbers only up to 2^53 and the cast drops fractions.
                       ShowDigits(part >= 1 ? rollTo : static_cast<int64_t>(v));
                     },
                     1.0f, kPunchTime)
      .SetTarget(Engine::TweenTarget::Of(this))
      .SetLink(this)
      .SetUnscaledTime();
}

void UIMoneyPanel::UpdateMoney(std::string_view formatted, bool punch) {
  // Must come before SetText(): completing a count-up writes its digits and would replace the
  // given text. This overload leaves shown alone, so a later count-up starts from the last number,
  // not from this text.
  StopAnimations();
  if (Engine::UI::Text* text = TextMoney.Get()) text->SetText(formatted);
  if (punch && Owner().ActiveInHierarchy()) Punch();
}

void UIMoneyPanel::ShowDigits(int64_t value) {
  shown = value;
  // An int64_t needs at most 20 characters with its sign, so the conversion fits. to_chars adds no
  // terminating zero, hence the assignment by range.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  digits.assign(buf, res.ptr);
  if (Engine::UI::Text* text = TextMoney.Get()) text->SetText(digits);
}

void UIMoneyPanel::Punch() {
  Engine::Transform& t = GetTransform();
  Engine::Tweens::Kill(t);
  // A punch cut short would leave the panel off its size; the next one starts from 1.
  t.SetLocalScale(Engine::Vector3::One());
  Engine::Tweens::PunchScale(t, Engine::Vector3{kPunchScale, kPunchScale, kPunchScale}, kPunchTime, 1, 1)
      .SetUnscaledTime();
}

void UIMoneyPanel::StopAnimations() {
  // A running count-up jumps to its end so the digits never stay between two balances.
  Engine::Tweens::Kill(Engine::TweenTarget::Of(this), true);
  Engine::Transform& t = GetTransform();
  Engine::Tweens::Kill(t);
  t.SetLocalScale(Engine::Vector3::One());
}

}  // namespace Corvans::UI
