#pragma once
// One icon with an optional caption: a reward of a level, an item of a list.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::UI {

class UICommonItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Icon;
  Engine::Ref<Engine::UI::Text> Text;

  static void Describe(Engine::TypeBuilder<UICommonItem>& t);
};

}  // namespace Corvans::UI
