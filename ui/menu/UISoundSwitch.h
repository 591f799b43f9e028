#pragma once
// The menu's sound switch: its button flips the stored sound setting, tells the listeners
// (SignalUserSettingsChanged) and clicks; its label says whether sound is on.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Corvans::UI {

class UISoundSwitch : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Label;
  std::string TextOn = "Menu.SoundOn";  // localization keys
  std::string TextOff = "Menu.SoundOff";

  static void Describe(Engine::TypeBuilder<UISoundSwitch>& t);
  void Start() override;
  void OnClickSound();

 private:
  void ShowState();
};

}  // namespace Corvans::UI
