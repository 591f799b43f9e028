#pragma once
// A two-image progress bar of the interface (a skin's progress): the front image fills to the
// value, in InProgressColor until it is full and UnlockedColor then.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class Image;
}
}  // namespace Engine

namespace Corvans::Data::Items {
class ItemSkin;
}

namespace Corvans::UI {

class UIImageProgressBar : public Engine::Component {
 public:
  float value = 0;
  Engine::Ref<Engine::UI::Image> Back;
  Engine::Ref<Engine::UI::Image> Front;
  Engine::Color InProgressColor = Engine::Color::White();
  Engine::Color UnlockedColor = Engine::Color::White();

  static void Describe(Engine::TypeBuilder<UIImageProgressBar>& t);
  void SetSkin(const Data::Items::ItemSkin& skin);
  void SetValue(float v);
};

}  // namespace Corvans::UI
