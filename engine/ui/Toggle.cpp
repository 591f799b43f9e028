/*
 * Keeps an on/off state and enables or disables the checkmark graphic to match. Clicks go through
 * SetIsOn, which notifies handlers only on a real change and after the checkmark is updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEventCodec.h"

namespace Engine::UI {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>()
      .Field("IsOn", &Toggle::isOn_)
      .Field("Checkmark", &Toggle::Checkmark)
      .Field("OnValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnUIEnable() {
  Selectable::OnUIEnable();
  // The state can come from authored data without passing a setter, so the graphic is matched
  // here.
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (Graphic* g = Checkmark.Get()) g->SetEnabled(isOn_);
}

}  // namespace Engine::UI
