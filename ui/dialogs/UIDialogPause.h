#pragma once
// The pause dialog the back button opens during play: resume, or leave for the menu. Leaving
// keeps the level's progress (the bases taken stay taken), as closing the game would.
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::UI::Dialogs {

class UIDialogPause : public Engine::Component {
 public:
  static void Describe(Engine::TypeBuilder<UIDialogPause>& t);
  void OnClickResume();
  void OnClickMenu();

 private:
  bool leaving = false;
};

}  // namespace Corvans::UI::Dialogs
