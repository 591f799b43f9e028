#pragma once
// An on/off control: a tap flips it. Setting the state runs onValueChanged with the new value
// (SetIsOnWithoutNotify does not); the Checkmark graphic is shown exactly while it is on.
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> Checkmark;
  UIEvent<bool> onValueChanged;

  static void Describe(TypeBuilder<Toggle>& t);

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnUIEnable() override;

 private:
  void ShowCheckmark();
  bool isOn_ = false;
};

}  // namespace Engine::UI
