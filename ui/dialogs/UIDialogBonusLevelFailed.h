#pragma once
// The failure dialog of a bonus level: restart (true) or, once ShowNoThanksDelay seconds of
// real time have passed, skip (false). The dialog stays up; its caller reloads or leaves.
#include "core/tools/AsyncResult.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::UI {

class UIDialogBonusLevelFailed : public Engine::Component {
 public:
  float ShowNoThanksDelay = 1.5f;
  Engine::Ref<Engine::SceneObject> ButtonNoThanks;

  static void Describe(Engine::TypeBuilder<UIDialogBonusLevelFailed>& t);
  Engine::Task<bool> Show();
  void OnClickRestart();
  void OnClickSkip();
  bool Waiting() const { return waiting; }

 private:
  void Answer(bool restart);

  Plovex::Helpers::AsyncResult<bool> dialogResult;
  bool waiting = false;
};

}  // namespace Corvans::UI
