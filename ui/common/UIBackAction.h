#pragma once
// What the back button (Escape) does on a dialog: it presses Button, when that button is shown
// and can be pressed. A dialog without one ignores the back button (a choice must be made).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Corvans::UI {

class UIBackAction : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Button> Button;

  static void Describe(Engine::TypeBuilder<UIBackAction>& t);
  // True when the button was pressed.
  bool Press();
};

}  // namespace Corvans::UI
