/*
 * Two counters of the same shape, one for Money and one for HardCurrency. Awake() subscribes to
 * the signal bus, finds the text on its own object and shows the balance. Each signal then makes
 * Show() read the balance again from the game state, so nothing is added up here. OnDestroy() ends
 * the subscription.
 */
#include "ui/counters/UIMoney.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMoney.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "state/controllers/DataHelper.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void UIMoney::Describe(Engine::TypeBuilder<UIMoney>&) {}

void UIMoney::Awake() {
  ToolBox::Signals().Add(*this);
  subscribed = true;
  text = Owner().GetComponent<Engine::UI::Text>();
  Show();
}

void UIMoney::OnDestroy() {
  // The flag keeps Remove() from being called for a counter that never woke.
  if (subscribed) ToolBox::Signals().Remove(*this);
  subscribed = false;
}

void UIMoney::HandleSignal(const SignalAddMoney&) {
  Show();
}

void UIMoney::Show() {
  // GameData() is reached only when there is a text to write.
  if (Engine::UI::Text* t = text.Get()) t->SetText(std::to_string(GameData().GameState().Money));
}

void UIHardCurrency::Describe(Engine::TypeBuilder<UIHardCurrency>&) {}

void UIHardCurrency::Awake() {
  ToolBox::Signals().Add(*this);
  subscribed = true;
  text = Owner().GetComponent<Engine::UI::Text>();
  // Comes after the text lookup, since Show() writes nothing while the reference is unset.
  Show();
}

void UIHardCurrency::OnDestroy() {
  if (subscribed) ToolBox::Signals().Remove(*this);
  subscribed = false;
}

void UIHardCurrency::HandleSignal(const SignalAddHardCurrency&) {
  Show();
}

void UIHardCurrency::Show() {
  if (Engine::UI::Text* t = text.Get()) t->SetText(std::to_string(GameData().GameState().HardCurrency));
}

}  // namespace Corvans::UI
