#pragma once
// The health bar over a soldier's (or a shelter's) head: hidden until the health changes, then
// shown for ShowTime seconds while the fill slides from the old value to the new one; a
// critical hit also kicks the background and flashes the fill red.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Components {

class HealthBar : public Engine::Component {
 public:
  float ShowTime = 1;
  Engine::Ref<Engine::SceneObject> Background;
  Engine::Ref<Engine::SceneObject> ProgressObject;  // its x scale is the fill

  static void Describe(Engine::TypeBuilder<HealthBar>& t);

  // Both values are parts of full health, clamped to 0..1.
  void SetProgress(float prev, float cur, bool isCritical);
  bool Shown() const { return showTimeCounter > 0; }

  void Awake() override;
  void Update() override;

 private:
  void SetShown(bool shown);

  float showTimeCounter = 0;
  Engine::Ref<Engine::SpriteRenderer> progressSprite;
  Engine::Color normalColor = Engine::Color::White();
};

}  // namespace Corvans::Components
