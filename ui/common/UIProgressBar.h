#pragma once
// A horizontal bar whose fill rectangle is sized to a part of the full rectangle. The fill is
// anchored at its left edge, so only its width (size delta x) changes.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class RectTransform;
}
}  // namespace Engine

namespace UI {

class UIProgressBar : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::RectTransform> ProgressBar;  // the fill
  Engine::Ref<Engine::UI::RectTransform> body;         // the full bar; its own rectangle when unset

  static void Describe(Engine::TypeBuilder<UIProgressBar>& t);
  void Awake() override;
  // `value` clamped to 0..1 of the body's width.
  void SetValue(float value);
};

}  // namespace UI
