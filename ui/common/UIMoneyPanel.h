#pragma once
// A balance counter: the money or the hard currency of the game state, short-formatted, shown
// when it starts and again whenever the balance changes; a change punches the text.
#include <string>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsMoney.h"
#include "engine/scene/Ref.h"
#include "state/configs/PriceType.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Corvans::UI {

class UIMoneyPanel : public Plovex::Controllers::SignalReceiver,
                     public Plovex::Common::IReceive<SignalAddMoney>,
                     public Plovex::Common::IReceive<SignalAddHardCurrency> {
 public:
  bool PunchAnimation = true;
  bool SkipInitialShow = false;
  Data::PriceType MoneyType = Data::PriceType::SOFT;
  Engine::Ref<Engine::UI::Text> TextMoney;

  static void Describe(Engine::TypeBuilder<UIMoneyPanel>& t);
  void Start() override;
  void HandleSignal(const SignalAddMoney& signal) override;
  void HandleSignal(const SignalAddHardCurrency& signal) override;

  // Shows the balance of MoneyType read from the game state.
  void UpdateMoney(bool punch);
  void UpdateMoney(const std::string& formatted, bool punch);
};

}  // namespace Corvans::UI
