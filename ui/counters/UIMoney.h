#pragma once
// Balance texts that keep counting while hidden: they listen to the bus from their creation
// to their destruction (not only while enabled) and show the balance read from the game
// state, as plain digits, whenever it changes.
#include <string>

#include "core/signals/IReceive.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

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

class UIMoney : public Engine::Component, public Plovex::Common::IReceive<SignalAddMoney> {
 public:
  static void Describe(Engine::TypeBuilder<UIMoney>& t);
  void Awake() override;
  void OnDestroy() override;
  void HandleSignal(const SignalAddMoney& signal) override;

 private:
  void Show();
  Engine::Ref<Engine::UI::Text> text;
  bool subscribed = false;
};

class UIHardCurrency : public Engine::Component, public Plovex::Common::IReceive<SignalAddHardCurrency> {
 public:
  static void Describe(Engine::TypeBuilder<UIHardCurrency>& t);
  void Awake() override;
  void OnDestroy() override;
  void HandleSignal(const SignalAddHardCurrency& signal) override;

 private:
  void Show();
  Engine::Ref<Engine::UI::Text> text;
  bool subscribed = false;
};

}  // namespace Corvans::UI
