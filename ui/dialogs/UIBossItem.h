#pragma once
// One slot of the bosses-progress dialog: the boss's portrait, name and the mark of a beaten
// boss.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::UI {

class UIBossItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Icon;
  Engine::Ref<Engine::UI::Text> Title;
  Engine::Ref<Engine::SceneObject> Background;  // shown once the boss is beaten

  static void Describe(Engine::TypeBuilder<UIBossItem>& t);
  void Set(const Engine::AssetRef<Engine::UI::Sprite>& avatar, std::string_view name);
  void SetBeaten(bool beaten);
  bool Beaten() const;
};

}  // namespace Corvans::UI
