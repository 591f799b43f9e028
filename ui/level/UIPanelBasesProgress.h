#pragma once
// The player's way through the current location (three levels of three bases): completed
// slots, the next base, the rest hidden; the base just completed and the next one pop in
// after a moment. Refreshed whenever the layout shows it.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Image;
}
}  // namespace Engine

namespace Corvans::UI {

class UIPanelBasesProgress : public Engine::Component {
 public:
  static constexpr int kBasesPerLevel = 3;
  static constexpr int kLevelsPerLocation = 3;

  Engine::Ref<Engine::SceneObject> FillIconsParent;
  Engine::Ref<Engine::UI::Image> IconNextLocation;
  Engine::AssetRef<Engine::UI::Sprite> SpriteCompleted;
  Engine::AssetRef<Engine::UI::Sprite> SpriteNextBase;
  float ShowTime = 0.8f;

  static void Describe(Engine::TypeBuilder<UIPanelBasesProgress>& t);
  void Awake() override;
  void OnEnable() override;

  // The slot the panel marks as next (completed bases on the level + 3 x the level's place in
  // its location).
  int NextSlot() const { return nextSlot; }
  Engine::UI::Image* Slot(size_t i) const;

 private:
  void PopIn(size_t slot, float delay);

  std::vector<Engine::Ref<Engine::UI::Image>> fillIcons;
  int nextSlot = 0;
};

}  // namespace Corvans::UI
