#pragma once
// Plain holders of authored references that templates and dialogs are built from: a button
// with a label, an icon with a text (reward rows), and an item with a background, an icon and
// a title (the flags of the level progress bar).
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

class UIButtonSimple : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Text;
  static void Describe(Engine::TypeBuilder<UIButtonSimple>& t);
};

class UICommonItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Icon;
  Engine::Ref<Engine::UI::Text> Text;
  static void Describe(Engine::TypeBuilder<UICommonItem>& t);
};

class UIItemSimple : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Background;
  Engine::Ref<Engine::UI::Image> Icon;
  Engine::Ref<Engine::UI::Text> TextTitle;
  static void Describe(Engine::TypeBuilder<UIItemSimple>& t);
};

}  // namespace Corvans::UI
