#pragma once
// The dialog after the level's last base: pays the level's coins, and on the newest level its
// hard currency and the next level; then back to the menu (after the tutorial, straight into
// the first campaign level).
#include <cstdint>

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

namespace Corvans::Data {

class UIDialogLevelComplete : public Engine::Component {
 public:
  static constexpr float kLoadDelay = 0.8f;  // seconds of real time before the next scene loads

  int64_t Reward = 0;  // set by the level's interface before it shows the dialog
  Engine::Ref<Engine::SceneObject> ItemDiamonds;
  Engine::Ref<Engine::UI::Text> TextRewardDiamonds;
  Engine::Ref<Engine::UI::Text> TextRewardCoins;
  Engine::Ref<Engine::UI::Text> TextMissionName;

  static void Describe(Engine::TypeBuilder<UIDialogLevelComplete>& t);
  void OnEnable() override;
  void OnClickContinue();

 private:
  void LoadNext();

  bool tutorialLevelComplete = false;
  int hardCurrencyReward = 0;
  bool leaving = false;
};

}  // namespace Corvans::Data
