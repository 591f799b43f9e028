#pragma once
// Pointer events a component receives by implementing these interfaces (next to Component):
//   class UICameraScroll : public Engine::Component, public Engine::UI::IDragHandler {...};
// An event goes to the first object, from the one under the pointer up through its parents,
// that has an enabled component handling it; every such component on that object gets it.
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

class IPointerEnterHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;

 protected:
  ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;

 protected:
  ~IPointerExitHandler() = default;
};

class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

// A press and a release on the same object, without a drag in between (a tap).
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;

 protected:
  ~IBeginDragHandler() = default;
};

// Implementing this is what makes an object draggable: drags start only where it is found.
class IDragHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;

 protected:
  ~IDragHandler() = default;
};

class IEndDragHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;

 protected:
  ~IEndDragHandler() = default;
};

class IScrollHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;

 protected:
  ~IScrollHandler() = default;
};

}  // namespace Engine::UI
