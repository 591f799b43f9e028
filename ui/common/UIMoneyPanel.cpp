/*
 * Shows one of two balances as formatted text. Start() and the signal handlers lead to
 * UpdateMoney(bool), which takes nothing from the signal but reads the balance afresh from the
 * game state. It then passes the formatted string to the overload that writes the text and punches
 * it.
 */
#include "ui/common/UIMoneyPanel.h"

#include "core/numbers/NumericalFormatter.h"
#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::UI {

void UIMoneyPanel::Describe(Engine::TypeBuilder<UIMoneyPanel>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("PunchAnimation", &UIMoneyPanel::PunchAnimation)
      .Field("SkipInitialShow", &UIMoneyPanel::SkipInitialShow)
      .Field("MoneyType", &UIMoneyPanel::MoneyType)
      .Field("TextMoney", &UIMoneyPanel::TextMoney);
}

void UIMoneyPanel::Start() {
  // With SkipInitialShow the authored text stays until a matching signal or a direct call.
  if (!SkipInitialShow) UpdateMoney(false);
}

void UIMoneyPanel::HandleSignal(const SignalAddMoney&) {
  if (MoneyType == Data::PriceType::SOFT) UpdateMoney(PunchAnimation);
}

void UIMoneyPanel::HandleSignal(const SignalAddHardCurrency&) {
  if (MoneyType == Data::PriceType::HARD) UpdateMoney(PunchAnimation);
}

void UIMoneyPanel::UpdateMoney(bool punch) {
  // Without a DataHelper the text is left as it is.
  if (!Plovex::Common::ToolBox::Has<Controllers::DataHelper>()) return;
  const Data::DataGameState3& state = Plovex::Common::ToolBox::Get<Controllers::DataHelper>()->GameState();
  const int64_t balance = MoneyType == Data::PriceType::HARD ? state.HardCurrency : state.Money;
  static Plovex::Numbers::NumericalFormatter formatter;
  UpdateMoney(formatter.Format(balance), punch);
}

void UIMoneyPanel::UpdateMoney(const std::string& formatted, bool punch) {
  Engine::UI::Text* text = TextMoney.Get();
  if (text == nullptr) return;
  text->SetText(formatted);
  if (!punch) return;
  // The running punch is completed, not just dropped, so the next one starts from the resting
  // scale and quick changes do not add up.
  Engine::Tweens::Kill(text->GetTransform(), true);
  Engine::Tweens::PunchScale(text->GetTransform(), {0.2f, 0.2f, 0.2f}, 0.4f, 2, 1);
}

}  // namespace Corvans::UI
