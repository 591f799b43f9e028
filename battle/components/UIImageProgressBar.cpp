/*
 * Drives the two images of a progress bar. SetSkin also resets the bar to half, so the real value
 * has to be set after the skin, not before it.
 */
#include "battle/components/UIImageProgressBar.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Image.h"
#include "state/items/ItemSkin.h"

namespace Corvans::UI {

void UIImageProgressBar::Describe(Engine::TypeBuilder<UIImageProgressBar>& t) {
  using B = UIImageProgressBar;
  t.Field("value", &B::value)
      .Field("Back", &B::Back)
      .Field("Front", &B::Front)
      .Field("InProgressColor", &B::InProgressColor)
      .Field("UnlockedColor", &B::UnlockedColor);
}

void UIImageProgressBar::SetValue(float v) {
  value = v;
  if (Engine::UI::Image* front = Front.Get()) {
    // The colour switches at exactly 1: 0.99 is still in progress. FillAmount gets v unclamped.
    front->Color = v < 1 ? InProgressColor : UnlockedColor;
    front->FillAmount = v;
  }
}

void UIImageProgressBar::SetSkin(const Data::Items::ItemSkin& skin) {
  if (Engine::UI::Image* back = Back.Get()) back->Sprite = skin.iconBack;
  if (Engine::UI::Image* front = Front.Get()) front->Sprite = skin.iconFront;
  SetValue(0.5f);
}

}  // namespace Corvans::UI
