#pragma once
// The dialog after a captured enemy base: the mission's name, the base's reward and the
// level's flags. Show() completes when the player collects the reward.
#include <cstdint>

#include "core/tools/AsyncResult.h"
#include "engine/routines/Task.h"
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

class UIDialogBaseReward : public Engine::Component {
 public:
  int64_t Reward = 0;
  Engine::Ref<Engine::UI::Text> TextMissionName;
  Engine::Ref<Engine::UI::Text> TextReward;
  Engine::Ref<Engine::SceneObject> LevelProgressBar;

  static void Describe(Engine::TypeBuilder<UIDialogBaseReward>& t);
  Engine::Task<bool> Show(int reward, bool simpleBase);
  void OnClickContinue();
  bool Waiting() const { return waiting; }

 private:
  Plovex::Helpers::AsyncResult<bool> dialogResult;
  bool waiting = false;
};

}  // namespace Corvans::Data
