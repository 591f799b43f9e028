/*
 * Sizes the fill to a fraction of the bar's width at the moment a value is set; a later change of
 * that width shows only after the next SetValue().
 */
#include "ui/common/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/RectTransform.h"

namespace UI {

void UIProgressBar::Describe(Engine::TypeBuilder<UIProgressBar>& t) {
  t.Field("ProgressBar", &UIProgressBar::ProgressBar).Field("body", &UIProgressBar::body);
}

void UIProgressBar::Awake() {
  if (!body) body = Engine::UI::RectTransform::Of(Owner());
}

void UIProgressBar::SetValue(float value) {
  Engine::UI::RectTransform* fill = ProgressBar.Get();
  // The same fallback as in Awake(), so a value can be set before Awake() has run.
  Engine::UI::RectTransform* full = body ? body.Get() : Engine::UI::RectTransform::Of(Owner());
  if (fill == nullptr || full == nullptr) return;
  // NaN is caught first because clamp would let it through. On a body 200 wide, 0.25 gives a fill
  // of 50 and 1.3 gives 200.
  float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  fill->SizeDelta.x = v * full->Size().x;
}

}  // namespace UI
