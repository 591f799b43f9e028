#pragma once
// The back button of the level's interface (Escape on a desktop): it closes the topmost open
// dialog through that dialog's back action, or, during play (the game screen up and nothing
// over it), opens the pause dialog. Dialogs are found below this object; the one drawn last
// is the topmost.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::UI {

class UIBackAction;

class UIBackButton : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> GameScreen;
  Engine::Ref<Engine::SceneObject> PauseDialog;
  // Objects that, while shown, mean play is not under way (the level intro, dialogs without
  // a back action such as the death dialog).
  std::vector<Engine::Ref<Engine::SceneObject>> Blockers;

  static void Describe(Engine::TypeBuilder<UIBackButton>& t);
  void Update() override;
  // What one press of the back button does; true when it did something.
  bool Back();
  // The pause button of the game screen: the pause dialog, during play.
  void OnClickPause();

 private:
  bool InPlay() const;
  std::vector<UIBackAction*> scratch;
};

}  // namespace Corvans::UI
