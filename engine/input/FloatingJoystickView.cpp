/*
 * Mirrors a joystick's state onto two interface rectangles. Each LateUpdate switches them on or
 * off with the stick and, while it is held, converts its pixel positions into canvas units.
 */
#include "engine/input/FloatingJoystickView.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

using UI::Canvas;
using UI::RectTransform;

void FloatingJoystickView::Describe(TypeBuilder<FloatingJoystickView>& t) {
  t.Field("Joystick", &FloatingJoystickView::Joystick)
      .Field("Background", &FloatingJoystickView::Background)
      .Field("Knob", &FloatingJoystickView::Knob);
}

// shown_ starts as true, so this call passes the early return in Show and really hides both
// rectangles.
void FloatingJoystickView::Start() { Show(false); }

void FloatingJoystickView::Show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (RectTransform* b = Background.Get()) b->Owner().SetActive(shown);
  if (RectTransform* k = Knob.Get()) k->Owner().SetActive(shown);
}

void FloatingJoystickView::LateUpdate() {
  const FloatingJoystick* stick = Joystick.Get();
  const bool visible = stick != nullptr && stick->Visible();
  Show(visible);
  if (!visible) return;
  // Screen pixels to canvas units of the canvas this view draws in.
  float scale = 1;
  // The walk does not stop at the first canvas, so the outermost one sets the scale. A factor of
  // zero or less counts as 1, which keeps the divisions below valid.
  for (const SceneObject* o = &Owner(); o != nullptr; o = o->Parent())
    if (const Canvas* c = Canvas::Of(*o)) scale = c->ScaleFactor() > 0 ? c->ScaleFactor() : 1;
  const Vector2 centre = stick->Centre() / scale;
  if (RectTransform* b = Background.Get()) {
    b->AnchoredPosition = centre;
    // Twice the radius is the ring's width: 100 pixels at scale 2 give 50 units, so a size of 100.
    b->SizeDelta = Vector2{2, 2} * (stick->Radius / scale);
  }
  if (RectTransform* k = Knob.Get()) k->AnchoredPosition = centre + stick->KnobOffset() / scale;
}

}  // namespace Engine
