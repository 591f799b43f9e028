#pragma once
// The map's card of the chosen level: its number and mission name, its type (icon and name),
// the stars of a completed level, the rewards it still gives, the caption of the play button
// ("continue" for the level in progress) and, for a level whose scene is not in this build,
// the short reason it cannot be played yet.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Image;
class Sprite;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::UI {

class UISelectedLevelPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> TextLevelNumber;
  Engine::Ref<Engine::UI::Text> TextMissionName;
  Engine::Ref<Engine::UI::Image> ImageLevelType;
  Engine::Ref<Engine::UI::Text> TextLevelType;
  Engine::Ref<Engine::SceneObject> PanelStars;
  Engine::Ref<Engine::SceneObject> PanelRewardItems;  // the icons' container
  Engine::AssetRef<Engine::Template> TemplateRewardItem;
  Engine::AssetRef<Engine::UI::Sprite> SpriteCoin;
  Engine::AssetRef<Engine::UI::Sprite> SpriteDiamond;
  Engine::Ref<Engine::UI::Text> TextUnavailable;
  Engine::Ref<Engine::UI::Text> TextButtonPlay;

  static void Describe(Engine::TypeBuilder<UISelectedLevelPanel>& t);

  // Shows level `level` of the level order with the icon of its type. False when that level
  // cannot be played in this build (or is not in the order).
  bool Show(int level, const Engine::AssetRef<Engine::UI::Sprite>& typeIcon);
  int ShownLevel() const { return shownLevel; }

 private:
  int shownLevel = -1;
};

}  // namespace Corvans::UI
