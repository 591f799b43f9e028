#pragma once
// The hand that shows a new player how to steer: its first child (the animated hand) goes
// away at the first press of the joystick, after HideMovingTutorialDealy seconds of real time
// when that is positive.
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "engine/scene/Ref.h"

struct SignalStartMoving;

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::UI {

class UITutorialHand : public Plovex::Controllers::SignalReceiver,
                       public Plovex::Common::IReceive<SignalStartMoving> {
 public:
  float HideMovingTutorialDealy = -1;

  static void Describe(Engine::TypeBuilder<UITutorialHand>& t);
  void Awake() override;
  void HandleSignal(const SignalStartMoving& signal) override;

 private:
  void HideHand();
  Engine::Ref<Engine::SceneObject> child;
};

}  // namespace Corvans::UI
