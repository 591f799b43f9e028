#pragma once
// Something drawn in an interface rectangle: an image or a text. Color is a plain field that
// tweens and animators drive; selectables add a state tint (pressed, disabled) on top without
// touching it. RaycastTarget makes the graphic catch the pointer (see EventSystem).
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class DrawList;
class FontLibrary;
class Atlas;

// Where and how one graphic is drawn this frame.
struct GraphicContext {
  DrawList& list;
  FontLibrary& fonts;
  Atlas& atlas;
  Vector2 origin;     // the pivot on screen, pixels
  Vector2 scale;      // canvas units to pixels, per axis
  Rect localRect;     // relative to the pivot, canvas units
  Rect screenRect;    // pixels
  Color multiply;     // group alpha (and any other factor) on top of the graphic's colour
  float canvasScale;  // the canvas's scale factor, for the resolution of glyphs
  Vector2 ToScreen(const Vector2& local) const {
    return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
  }
};

class Graphic : public UIBehaviour {
 public:
  Engine::Color Color = Engine::Color::White();
  bool RaycastTarget = true;

  static void Describe(TypeBuilder<Graphic>& t);

  // A factor the graphic's owner state puts on the colour (a selectable's pressed look).
  void SetStateTint(const Engine::Color& tint) { stateTint_ = tint; }
  const Engine::Color& StateTint() const { return stateTint_; }
  // Color x state tint x `multiply`.
  Engine::Color FinalColor(const Engine::Color& multiply) const { return Color * stateTint_ * multiply; }

  virtual void Emit(GraphicContext& ctx) = 0;
  // Layout: the size this graphic would like along an axis, 0 when it has no opinion.
  // `width` is the width it will have (for the height of wrapped text); < 0 means its own.
  virtual float PreferredSize(Axis /*axis*/, float /*width*/) { return 0; }

 protected:
  Graphic() = default;

 private:
  Engine::Color stateTint_ = Engine::Color::White();
};

}  // namespace Engine::UI
