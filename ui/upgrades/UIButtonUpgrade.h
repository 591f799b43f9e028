#pragma once
// The in-level upgrades button. While soldiers of the squad lie dead it is the recovery
// button instead: it brings them back for money (their ranks lost), or through a reward offer
// when the money is short. The marker on the upgrades button says an upgrade is affordable.
// Refreshed when shown and whenever the money changes or a soldier falls while it is shown.
#include <cstdint>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsMoney.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::UI {

class UIButtonUpgrade : public Plovex::Controllers::SignalReceiver,
                        public Plovex::Common::IReceive<SignalAddMoney>,
                        public Plovex::Common::IReceive<SignalDeathCorvan> {
 public:
  Engine::Ref<Engine::UI::Button> ButtonUpgrades;
  Engine::Ref<Engine::SceneObject> IndicatorUpgrades;
  Engine::Ref<Engine::UI::Button> ButtonRecovery;
  Engine::Ref<Engine::SceneObject> TitleRecoveryMoney;  // holds TitleRecoveryMoneyText
  Engine::Ref<Engine::UI::Text> TitleRecoveryMoneyText;
  Engine::Ref<Engine::SceneObject> TitleRecoveryFree;

  static void Describe(Engine::TypeBuilder<UIButtonUpgrade>& t);
  void Awake() override;
  void OnEnabled() override;
  void HandleSignal(const SignalAddMoney& signal) override;
  void HandleSignal(const SignalDeathCorvan& signal) override;

  void Refresh();
  void OnClickUpgrades();
  void OnClickRecovery();
  int64_t RecoveryPrice() const { return recoveryPrice; }

 private:
  void Recover();

  int64_t recoveryPrice = 0;
};

}  // namespace Corvans::UI
