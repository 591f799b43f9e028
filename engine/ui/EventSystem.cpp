/*
 * Turns raw pointer calls into enter, exit, press, click, drag and scroll calls on components. A
 * call typically finds the pointer's slot, raycasts against an updated layout, moves the hover,
 * then sends to a handler found by walking up the parents. The slot carries the press target, the
 * drag target and the click eligibility from PointerDown through PointerMove to Release. Handlers
 * run inside these calls and get the slot's own event data by reference, so what they change there
 * is seen by the steps that follow.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

namespace {

template <class H>
bool Handles(const SceneObject& o) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c) != nullptr) return true;
  }
  return false;
}

// The first object from `from` up through its parents that handles H.
template <class H>
SceneObject* HandlerOf(SceneObject* from) {
  for (SceneObject* o = from; o != nullptr; o = o->Parent())
    if (Handles<H>(*o)) return o;
  return nullptr;
}

// Calls every enabled H on `target`; false when none handled it.
template <class H, class F>
bool Send(SceneObject* target, F&& call) {
  if (target == nullptr) return false;
  bool any = false;
  // Handlers may add components; the count is read once, the object stays alive for the frame.
  const size_t n = target->ComponentCount();
  // The second test covers a handler that removes components. Components appended during the loop
  // lie beyond n and do not get this event.
  for (size_t i = 0; i < n && i < target->ComponentCount(); ++i) {
    Component* c = target->ComponentAt(i);
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) {
      call(*h);
      any = true;
    }
  }
  return any;
}

// The nearest object, from a upwards, that is b or contains b; null when either is null or they
// share no parent.
SceneObject* CommonAncestor(SceneObject* a, SceneObject* b) {
  for (SceneObject* x = a; x != nullptr; x = x->Parent())
    if (x == b || (b != nullptr && b->IsChildOf(*x))) return x;
  return nullptr;
}

}  // namespace

EventSystem::Slot* EventSystem::Find(int id) {
  for (Slot& s : slots_)
    if (s.used && s.id == id) return &s;
  return nullptr;
}

// Returns the pointer's slot or takes the first free one, reset so that no press or hover of an
// earlier pointer remains. With every slot taken it returns null and the callers drop the event.
EventSystem::Slot* EventSystem::FindOrAdd(int id) {
  if (Slot* s = Find(id)) return s;
  for (Slot& s : slots_) {
    if (s.used) continue;
    s = Slot{};
    s.used = true;
    s.id = id;
    s.data.pointerId = id;
    return &s;
  }
  Log::Warning("interface: more than " + std::to_string(kMaxPointers) + " pointers at once; pointer " +
               std::to_string(id) + " ignored");
  return nullptr;
}

const PointerEventData* EventSystem::Pointer(int id) const {
  for (const Slot& s : slots_)
    if (s.used && s.id == id) return &s.data;
  return nullptr;
}

SceneObject* EventSystem::HitObject(const Vector2& position) {
  // Whatever changed since the last frame (a dialog just shown) is hit where it will be drawn.
  ui_.UpdateLayout();
  Graphic* g = ui_.Raycast(position);
  return g ? &g->Owner() : nullptr;
}

// Exits run from the old object upwards and enters from the new one upwards, both stopping below
// the common ancestor. Moving between two buttons of one panel exits the first and enters the
// second, and the panel hears nothing. pointerEnter changes between the loops, so exit handlers
// still see the old object.
void EventSystem::UpdateHover(Slot& s, SceneObject* now) {
  SceneObject* old = s.data.pointerEnter.Get();
  if (old == now) return;
  SceneObject* common = CommonAncestor(old, now);
  for (SceneObject* o = old; o != nullptr && o != common; o = o->Parent())
    Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
  s.data.pointerEnter = now;
  for (SceneObject* o = now; o != nullptr && o != common; o = o->Parent())
    Send<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void EventSystem::PointerDown(int id, const Vector2& position) {
  Slot* s = FindOrAdd(id);
  if (s == nullptr) return;
  if (s->data.pressed) Release(*s, false);  // a down without an up: finish the old press first
  SceneObject* hit = HitObject(position);
  PointerEventData& d = s->data;
  d.position = d.pressPosition = s->last = position;
  d.delta = {};
  d.pressed = true;
  d.dragging = false;
  d.eligibleForClick = true;
  s->downOverUI = hit != nullptr;
  // Hover moves before the press is sent, so an object gets its enter before its pointer down.
  UpdateHover(*s, hit);
  // A pointer down handler takes the press; a click handler is looked for only when there is none.
  // Release clicks only if the nearest click handler is this same object, so a child that handles
  // down alone keeps its parent from being clicked.
  SceneObject* press = HandlerOf<IPointerDownHandler>(hit);
  if (press)
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  else
    press = HandlerOf<IPointerClickHandler>(hit);
  d.pointerPress = press;
  d.pointerDrag = HandlerOf<IDragHandler>(hit);
}

void EventSystem::PointerMove(int id, const Vector2& position) {
  // The mouse hovers without a press, so its first move may create the slot. A touch that never
  // went down is ignored.
  Slot* s = id == kMousePointer ? FindOrAdd(id) : Find(id);
  if (s == nullptr) return;
  PointerEventData& d = s->data;
  d.position = position;
  d.delta = position - s->last;
  UpdateHover(*s, HitObject(position));
  SceneObject* drag = d.pointerDrag.Get();
  if (d.pressed && drag != nullptr) {
    // Comparing squares avoids a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100 and starts the drag.
    if (!d.dragging && (position - d.pressPosition).SqrMagnitude() >= DragThreshold * DragThreshold) {
      d.dragging = true;
      d.eligibleForClick = false;
      SceneObject* press = d.pointerPress.Get();
      if (press != nullptr && press != drag) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Cleared so that Release does not send this object a second pointer up.
        d.pointerPress = nullptr;
      }
      d.delta = position - d.pressPosition;
      Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      // Read again because the begin handler may have cleared or changed the drag target.
      if (SceneObject* again = d.pointerDrag.Get())
        Send<IDragHandler>(again, [&](IDragHandler& h) { h.OnDrag(d); });
    } else if (d.dragging) {
      Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
  }
  s->last = position;
}

void EventSystem::PointerUp(int id, const Vector2& position) {
  Slot* s = Find(id);
  if (s == nullptr) return;
  PointerEventData& d = s->data;
  d.position = position;
  d.delta = position - s->last;
  s->last = position;
  if (d.pressed) {
    // The hover must be current before Release, which compares the object under the pointer with
    // the pressed one to decide on a click.
    UpdateHover(*s, HitObject(position));
    Release(*s, true);
  }
  if (id != kMousePointer) {
    UpdateHover(*s, nullptr);
    s->used = false;
  }
}

// Sends pointer up, then the click, then end drag, and resets the press state last because the
// handlers read it. Callers pass false for click when the press was cancelled or cut short by
// another down.
void EventSystem::Release(Slot& s, bool click) {
  PointerEventData& d = s.data;
  SceneObject* press = d.pointerPress.Get();
  if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  if (click && press && d.eligibleForClick &&
      HandlerOf<IPointerClickHandler>(d.pointerEnter.Get()) == press) {
    ++d.clickCount;
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  // A draggable object that never passed the threshold got no begin drag, so it gets no end drag
  // either.
  if (SceneObject* drag = d.pointerDrag.Get(); drag && d.dragging)
    Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.pressed = d.dragging = d.eligibleForClick = false;
  s.downOverUI = false;
}

void EventSystem::CancelPointer(int id) {
  Slot* s = Find(id);
  if (s == nullptr) return;
  if (s->data.pressed) Release(*s, false);
  UpdateHover(*s, nullptr);
  s->used = false;
}

void EventSystem::Scroll(int id, const Vector2& position, const Vector2& delta) {
  Slot* s = FindOrAdd(id);
  if (s == nullptr) return;
  s->data.position = position;
  s->data.scrollDelta = delta;
  SceneObject* target = HandlerOf<IScrollHandler>(HitObject(position));
  Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(s->data); });
  // The scroll amount is valid only during delivery; clearing it keeps later events of this
  // pointer from carrying it.
  s->data.scrollDelta = {};
  // A touch id used only for scrolling gives its slot back, while one in the middle of a press
  // keeps it.
  if (id != kMousePointer && !s->data.pressed) s->used = false;
}

bool EventSystem::IsPointerOverUI(const Vector2& position) {
  return HitObject(position) != nullptr;
}

bool EventSystem::IsPointerOverUI(int id) const {
  for (const Slot& s : slots_)
    if (s.used && s.id == id) return s.downOverUI;
  return false;
}

void EventSystem::Tap(const Vector2& position, int id) {
  PointerDown(id, position);
  PointerUp(id, position);
}

bool EventSystem::TapObject(const SceneObject& object, int id) {
  if (!object.ActiveInHierarchy()) return false;
  ui_.UpdateLayout();  // the centre below must be where the object is now
  RectTransform* rt = RectTransform::Of(object);
  if (rt == nullptr) return false;
  Vector2 centre = rt->ScreenRect().Center();
  SceneObject* hit = HitObject(centre);
  // A hit on a descendant counts, such as the label inside a button, because events travel up to
  // the parents.
  if (hit == nullptr || (hit != &object && !hit->IsChildOf(object))) return false;
  Tap(centre, id);
  return true;
}

}  // namespace Engine::UI
