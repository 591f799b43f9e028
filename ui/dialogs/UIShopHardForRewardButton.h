#pragma once
// The free hard-currency button: a claim of HardForRewardValue through the reward offers,
// available again HardForRewardTimerInterval seconds (wall clock) after the last claim. While
// it cools down its layer shows the time left as "hh:mm:ss". Shown only where the build
// enables the free grant (GameSettings.HardForReward).
#include <cstdint>
#include <string>

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Corvans::Configs {
class ConfigBalanceHard;
}

namespace Corvans::UI {

class UIShopHardForRewardButton : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> AvailableLayer;
  Engine::Ref<Engine::SceneObject> TimerLayer;  // authored; nothing switches it
  Engine::Ref<Engine::SceneObject> GetButton;
  Engine::Ref<Engine::UI::Text> TimerCounter;
  Engine::Ref<Engine::UI::Text> RewardValueActive;
  Engine::Ref<Engine::UI::Text> RewardValueInactive;

  static void Describe(Engine::TypeBuilder<UIShopHardForRewardButton>& t);
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnGetBtn();
  void UpdateView();
  bool Available() const;

 private:
  int64_t Interval() const;
  int64_t Value() const;

  // The balance of the scene, taken once: the lookup logs which variant it found.
  Engine::AssetRef<Configs::ConfigBalanceHard> balance;
  int64_t shownSeconds = -1;  // the time left the counter shows
  std::string counter;
};

}  // namespace Corvans::UI
