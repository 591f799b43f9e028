#pragma once
// The generic bonus offer (a bonus level's start bonus): a title and a text given by the
// caller (already localized), the offer button, and a no-thanks button that appears after
// 2 s. Show() completes with true when the offer was taken, false when it was declined.
#include <string>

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

namespace Corvans::UI::Dialogs {

class UIDialogRVOffer : public Engine::Component {
 public:
  static constexpr float kNoThanksDelay = 2;  // seconds of real time

  Engine::Ref<Engine::UI::Text> TextTitle;
  Engine::Ref<Engine::UI::Text> TextBody;
  Engine::Ref<Engine::SceneObject> ButtonNoThanks;

  static void Describe(Engine::TypeBuilder<UIDialogRVOffer>& t);
  Engine::Task<bool> Show(std::string title, std::string body);
  void OnClickNoThanks();
  void OnClickShowRV();
  void CloseDialog(bool result);

 private:
  Plovex::Helpers::AsyncResult<bool> dialogResult;
  bool open = false;
};

}  // namespace Corvans::UI::Dialogs
