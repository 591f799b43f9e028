#pragma once
// One point of the level map: a tappable marker (a box collider on its object) with the level
// number in 3D text, an icon of its level type and one object per look. Tapped, it sends
// SignalUIChooseLevel with its level, unless IgnoreOnMouseDown is set; the map controller
// switches its collider off while the level is locked. While its selected look shows, its
// marker bobs up and down so the choice stands out.
#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
class SpriteRenderer;
class TextMesh;
template <class T>
class TypeBuilder;
namespace UI {
class Sprite;
}
}  // namespace Engine

namespace Corvans::Entities {

class LevelMapPoint : public Engine::Component {
 public:
  Engine::Ref<Engine::TextMesh> TextLevelNumber;
  Engine::Ref<Engine::SceneObject> StateUncompleted;  // opened and passed, not completed
  Engine::Ref<Engine::SceneObject> StateCompleted;
  Engine::Ref<Engine::SceneObject> StateNextLevel;  // the newest opened level
  Engine::Ref<Engine::SceneObject> StateSelected;
  Engine::Ref<Engine::SceneObject> SelectedMarker;  // the part of the selected look that bobs
  Engine::Ref<Engine::SceneObject> StateLocked;     // none of the others: not opened yet
  Engine::Ref<Engine::SpriteRenderer> TypeIcon;     // the level type's icon
  bool IgnoreOnMouseDown = false;
  float SelectedBobHeight = 0.35f;  // world units
  float SelectedBobSpeed = 3.0f;    // radians per second

  static void Describe(Engine::TypeBuilder<LevelMapPoint>& t);

  // Sets the level, clears the bonus mark and writes the number.
  void SetLevel(int level);
  // Hides the four state objects (and the locked look).
  void DisableStates();
  void SetTypeIcon(const Engine::AssetRef<Engine::UI::Sprite>& icon);
  int Level() const { return level; }
  bool IsBonus() const { return isBonus; }

  void Awake() override;
  void Update() override;
  void OnMouseDown() override;

 private:
  int level = 0;
  bool isBonus = false;
  float selectedBaseY = 0;
};

}  // namespace Corvans::Entities
