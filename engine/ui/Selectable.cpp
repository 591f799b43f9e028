/*
 * Tracks whether a pointer is inside and pressed, derives a selection state from that and from
 * interactability, and tints the target graphic to match. The pointer handlers only update the two
 * flags and then call ApplyState(), which recomputes the state from scratch. Interactability
 * depends on the canvas groups up the hierarchy, so it is looked up on demand, not stored.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"

namespace Engine::UI {

namespace {
constexpr EnumEntry<Transition> kTransitions[] = {{"None", Transition::None},
                                                  {"ColorTint", Transition::ColorTint}};
}

std::span<const EnumEntry<Transition>> EnumEntries(Transition*) {
  return kTransitions;
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("Interactable", &Selectable::Interactable)
      .Field("TargetGraphic", &Selectable::TargetGraphic)
      .Field("Transition", &Selectable::TransitionMode)
      .Field("NormalColor", &Selectable::NormalColor)
      .Field("HighlightedColor", &Selectable::HighlightedColor)
      .Field("PressedColor", &Selectable::PressedColor)
      .Field("DisabledColor", &Selectable::DisabledColor);
}

namespace {
// The enabled interface components of an object, from its rect transform's cache when it has
// one (selectables ask every frame, for every ancestor).
const UINode& NodeFor(const SceneObject& o, UINode& scratch) {
  // The result refers either to the rect transform's cache or to `scratch`, so the caller's
  // scratch must outlive its use and the next scan may overwrite it.
  if (RectTransform* rt = RectTransform::Of(o)) return NodeOf(*rt);
  ScanNode(o, scratch);
  return scratch;
}
}  // namespace

bool Selectable::IsInteractable() const {
  if (!Interactable) return false;
  UINode scratch;
  for (const SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
    // Walks from the object itself to the root; one non-interactable group on the way is enough to
    // disable it.
    const CanvasGroup* g = NodeFor(*o, scratch).group;
    if (g == nullptr) continue;
    if (!g->Interactable) return false;
    // Tested after the group's own flag, so such a group can still disable its content but shields
    // it from the groups above.
    if (g->IgnoreParentGroups) break;
  }
  return true;
}

SelectionState Selectable::CurrentState() const {
  // The order sets the priority: disabled hides a press, and a press hides the highlight. A press
  // with the pointer outside shows as normal.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (down_ && inside_) return SelectionState::Pressed;
  if (inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::Target() const {
  // An unset or lost reference falls back to the graphic on this object, which may be null too.
  if (Graphic* g = TargetGraphic.Get()) return g;
  UINode scratch;
  return NodeFor(Owner(), scratch).graphic;
}

void Selectable::ApplyState() {
  Graphic* g = Target();
  if (g == nullptr) return;
  if (TransitionMode == Transition::None) {
    // Clears a tint left from when the mode was ColorTint.
    g->SetStateTint(Color::White());
    return;
  }
  switch (CurrentState()) {
    case SelectionState::Normal:
      g->SetStateTint(NormalColor);
      break;
    case SelectionState::Highlighted:
      g->SetStateTint(HighlightedColor);
      break;
    case SelectionState::Pressed:
      g->SetStateTint(PressedColor);
      break;
    case SelectionState::Disabled:
      g->SetStateTint(DisabledColor);
      break;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  down_ = true;
  inside_ = true;  // a touch has no hover before it goes down
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Not conditional on interactability, so a press is released even if the control was disabled
  // while held.
  down_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  // down_ is kept, so dragging back inside during the same press shows the pressed colour again.
  inside_ = false;
  ApplyState();
}

void Selectable::OnUIEnable() {
  ApplyState();
}

void Selectable::OnUIDisable() {
  // Forgets hover and press, so that a control disabled while held does not come back looking
  // pressed.
  down_ = inside_ = false;
  ApplyState();
}

}  // namespace Engine::UI
