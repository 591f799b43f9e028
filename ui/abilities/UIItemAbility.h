#pragma once
// One view of the ability bar. A passive ability shows its bonus ("+20%"); an active one is a
// button with a cool-down that sends the ability's signal to the squad (grenade, air strike,
// aid kit). The cool-down counts game time, so it stands still while the game is paused; the
// fill of ImageTimer shows what is left of it. The view starts ready.
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::Data::Items {
class ItemAbility;
}

namespace Corvans::UI {

class UIItemAbility : public Plovex::Controllers::SignalReceiver,
                      public Plovex::Common::IReceive<SignalUIPunchAbility> {
 public:
  static constexpr float kPunch = 0.15f;
  static constexpr float kPunchTime = 0.5f;

  Engine::Ref<Engine::UI::Image> Icon;
  Engine::Ref<Engine::UI::Text> TextImpact;
  Engine::Ref<Engine::UI::Image> ImageTimer;
  Engine::Ref<Engine::UI::Button> ButtonActivateAbility;
  Engine::Ref<Engine::SceneObject> TutorialHand;

  static void Describe(Engine::TypeBuilder<UIItemAbility>& t);
  void Update() override;
  void HandleSignal(const SignalUIPunchAbility& signal) override;

  void SetItem(const Data::Items::ItemAbility& ability);
  // "+50%" for 1.5.
  void SetImpactValue(float value);
  // The hand on the button; unless `infinity`, it goes after GameSettings.TutorialAbilityTime
  // seconds of real time. It also goes with the next tap.
  void ShowTutorial(bool infinity);
  void OnClickActivate();

  const Data::Items::ItemAbility* Ability() const { return ability; }
  float Timer() const { return timer; }
  float Cooldown() const { return cooldown; }

 private:
  void PunchIcon();
  void SetFill(float fill);

  // An item asset of the scene's configuration, which outlives the bar.
  const Data::Items::ItemAbility* ability = nullptr;
  float timer = 0;
  float cooldown = 0;
  bool updateAbility = false;
};

}  // namespace Corvans::UI
