#pragma once
// A balance panel (icon and digits) of one currency. It shows the balance when enabled and
// refreshes on that currency's signal: the digits count up (or down) to the new balance while
// the panel punches its scale, on real time so a paused game still shows the change. Other
// screens (the base improvement) also set its text directly.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "engine/scene/Ref.h"
#include "state/configs/PriceType.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Corvans {
struct SignalAddMoney;
struct SignalAddHardCurrency;
}  // namespace Corvans

namespace Corvans::UI {

class UIMoneyPanel : public Plovex::Controllers::SignalReceiver,
                     public Plovex::Common::IReceive<SignalAddMoney>,
                     public Plovex::Common::IReceive<SignalAddHardCurrency> {
 public:
  bool PunchAnimation = true;
  bool SkipInitialShow = false;
  Data::PriceType MoneyType = Data::PriceType::SOFT;
  Engine::Ref<Engine::UI::Text> TextMoney;

  static constexpr float kPunchScale = 0.2f;
  static constexpr float kPunchTime = 0.4f;

  static void Describe(Engine::TypeBuilder<UIMoneyPanel>& t);
  void OnEnabled() override;
  void OnDisabled() override;
  void HandleSignal(const SignalAddMoney& signal) override;
  void HandleSignal(const SignalAddHardCurrency& signal) override;

  // The balance of MoneyType (Money for anything but HARD), as plain digits.
  void UpdateMoney(bool punch);
  void UpdateMoney(std::string_view formatted, bool punch);

 private:
  int64_t Balance() const;
  void ShowDigits(int64_t value);
  void Punch();
  void StopAnimations();

  int64_t shown = 0;     // the value the digits show
  int64_t rollFrom = 0;  // the count-up runs from here to rollTo
  int64_t rollTo = 0;
  float rollPart = 1;  // 0..1 of the way
  std::string digits;  // reused text buffer
};

}  // namespace Corvans::UI
