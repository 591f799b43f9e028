/*
 * Shows a health change with tweens and hides it again with a countdown. SetProgress stops the
 * running tweens, starts new ones and refills showTimeCounter; Update drains that counter and
 * hides both objects when it runs out. Awake must come first, because it finds the fill's sprite
 * and records the colour that each flash starts from.
 */
#include "battle/components/HealthBar.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tweens.h"

namespace Corvans::Components {

void HealthBar::Describe(Engine::TypeBuilder<HealthBar>& t) {
  t.Field("ShowTime", &HealthBar::ShowTime).Field("Background", &HealthBar::Background).Field("ProgressObject", &HealthBar::ProgressObject);
}

void HealthBar::Awake() {
  if (Engine::SceneObject* progress = ProgressObject.Get()) {
    progressSprite = progress->GetComponentInChildren<Engine::SpriteRenderer>(true);
    if (Engine::SpriteRenderer* sprite = progressSprite.Get()) normalColor = sprite->Color;
  }
  SetShown(false);
}

void HealthBar::SetShown(bool shown) {
  if (Engine::SceneObject* background = Background.Get()) background->SetActive(shown);
  if (Engine::SceneObject* progress = ProgressObject.Get()) progress->SetActive(shown);
}

void HealthBar::SetProgress(float prev, float cur, bool isCritical) {
  Engine::SpriteRenderer* sprite = progressSprite.Get();
  Engine::SceneObject* progress = ProgressObject.Get();
  // A flash or kick cut short would leave the bar red or swollen: finish them first.
  if (sprite != nullptr) Engine::Tweens::Kill(sprite, true);
  if (Engine::SceneObject* background = Background.Get(); background && isCritical)
    Engine::Tweens::Kill(background->GetTransform(), true);
  prev = Engine::Mathf::Clamp01(prev);
  cur = Engine::Mathf::Clamp01(cur);
  if (progress != nullptr) {
    Engine::Transform& fill = progress->GetTransform();
    // This slide can be dropped where it is, since x is set to prev just below; left running, it
    // would compete with the new one. A change from 0.8 to 0.5 puts x at 0.8, then slides it to
    // 0.5 in 0.4 seconds.
    Engine::Tweens::Kill(fill);
    Engine::Vector3 scale = fill.LocalScale();
    fill.SetLocalScale({prev, scale.y, scale.z});
    Engine::Tweens::ScaleX(fill, cur, 0.4f);
  }
  if (isCritical) {
    if (Engine::SceneObject* background = Background.Get())
      Engine::Tweens::PunchScale(background->GetTransform(), {0.2f, 0.2f, 0.2f}, 0.5f, 2, 1);
    if (sprite != nullptr) {
      sprite->Color = normalColor;
      // Two yoyo loops of one second go to red and back, so the flash ends on normalColor.
      Engine::Tweens::Field(*sprite, "Color", Engine::Color::Red(), 1).SetEase(Engine::Ease::Linear).SetLoops(2, Engine::LoopType::Yoyo);
    }
  }
  // A further hit restarts the full time instead of adding to it: with ShowTime 1, a hit 0.7
  // seconds in leaves 1 second, not 1.3.
  showTimeCounter = ShowTime;
  SetShown(true);
}

void HealthBar::Update() {
  // A bar already hidden stops here, so SetShown(false) runs once per showing, on the frame the
  // counter reaches zero or passes it.
  if (showTimeCounter <= 0) return;
  showTimeCounter -= Engine::Time::DeltaTime();
  if (showTimeCounter <= 0) SetShown(false);
}

}  // namespace Corvans::Components
