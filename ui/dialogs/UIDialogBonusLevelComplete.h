#pragma once
// The win dialog of a bonus level (night or helicopter): the hard-currency reward, its
// display only when there is one. Show() completes when the player continues; the dialog stays
// up and its caller leaves the scene.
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

namespace Corvans::UI {

class UIDialogBonusLevelComplete : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> StarsReward;
  Engine::Ref<Engine::UI::Text> TextReward;

  static void Describe(Engine::TypeBuilder<UIDialogBonusLevelComplete>& t);
  Engine::Task<bool> Show(int64_t reward);
  void OnClickContinue();
  bool Waiting() const { return waiting; }

 private:
  Plovex::Helpers::AsyncResult<bool> dialogResult;
  bool waiting = false;
};

}  // namespace Corvans::UI
