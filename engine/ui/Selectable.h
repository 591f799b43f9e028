#pragma once
// Base of the controls a player presses (buttons, toggles). Interactable false (here or on a
// CanvasGroup above) makes it ignore the pointer; it still blocks what lies under it. The
// look follows the state: the target graphic (this object's graphic unless set) is tinted
// NormalColor, HighlightedColor (pointer over it), PressedColor (held down over it) or
// DisabledColor; the tint multiplies the graphic's own colour and leaves that field alone.
#include <span>

#include "engine/data/EnumEntry.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint };
std::span<const EnumEntry<Transition>> EnumEntries(Transition*);

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool Interactable = true;
  Ref<Graphic> TargetGraphic;
  Transition TransitionMode = Transition::ColorTint;
  Color NormalColor = Color::White();
  Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void Describe(TypeBuilder<Selectable>& t);

  // Interactable, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;
  SelectionState CurrentState() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  // The tint follows Interactable changes made by code within the frame.
  void LateUpdate() override { ApplyState(); }

 protected:
  Selectable() = default;
  void OnUIEnable() override;
  void OnUIDisable() override;
  void ApplyState();

 private:
  Graphic* Target() const;
  bool down_ = false;
  bool inside_ = false;
};

}  // namespace Engine::UI
