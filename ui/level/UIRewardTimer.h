#pragma once
// The countdown of the daily missions' timed reward: shown, and ticking once per second of
// game time, only while the missions save offers that reward.
#include <cstdint>
#include <string>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans {
struct SignalUpdateRewardTimer;
}

namespace Corvans::UI {

class UIRewardTimer : public Plovex::Controllers::SignalReceiver,
                      public Plovex::Common::IReceive<SignalUpdateRewardTimer> {
 public:
  Engine::Ref<Engine::SceneObject> Body;
  Engine::Ref<Engine::UI::Image> TimerImage;  // radial
  Engine::Ref<Engine::UI::Text> TimerLabel;

  static void Describe(Engine::TypeBuilder<UIRewardTimer>& t);
  void Awake() override;
  void OnEnabled() override;
  void Update() override;
  void HandleSignal(const SignalUpdateRewardTimer& signal) override;

 private:
  void Refresh();
  void Tick();
  bool timerEnabled = false;
  float currentSecond = 0;
  std::string label;
};

}  // namespace Corvans::UI
