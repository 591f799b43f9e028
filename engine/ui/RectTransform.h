#pragma once
// The rectangle of an interface object, placed in its parent's rectangle (canvas units):
//   anchors (AnchorMin/AnchorMax, fractions of the parent's rectangle) give a reference area;
//   SizeDelta is the size beyond that area; AnchoredPosition places the Pivot (a fraction of
//   the own rectangle) relative to the anchor point the pivot picks in the reference area.
// With both anchors at one point the size is SizeDelta; stretched anchors follow the parent.
//
// Relation to the Transform: the layout writes the pivot's position in the parent's rectangle
// into the object's local position (x, y; z is kept), and the canvas maps canvas units to
// screen pixels through its own transform, so an interface object's world position is its
// pivot in screen pixels and its lossy scale turns canvas units into pixels. A local position
// changed by anything else (a move tween, SetParent keeping the world position) is taken over
// into AnchoredPosition at the next layout; the local scale scales the drawn and clickable
// rectangle about the pivot (scale punches). Rotation is not applied to interface rectangles.
#include <span>

#include "engine/data/EnumEntry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UINode.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Engine::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };
std::span<const EnumEntry<Axis>> EnumEntries(Axis*);
enum class Edge { Left, Right, Top, Bottom };

class RectTransform final : public UIBehaviour {
 public:
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 AnchoredPosition;
  Vector2 SizeDelta{100, 100};
  Vector2 Pivot{0.5f, 0.5f};

  static void Describe(TypeBuilder<RectTransform>& t);
  // The object's rect transform, found without a dynamic cast (layout walks every object).
  static RectTransform* Of(const SceneObject& object);

  // The rectangle relative to the pivot, in canvas units, from the current fields.
  Rect GetRect() const;
  // The same inside a parent of the given size.
  Rect RectIn(const Vector2& parentSize) const;
  // The rectangle the last layout computed (the interface system's own passes use this).
  const Rect& LayoutRect() const { return rect_; }
  Vector2 Size() const { return GetRect().Size(); }
  // On screen, in pixels from the bottom left, as of the last layout (UISystem::UpdateLayout).
  const Rect& ScreenRect() const { return screenRect_; }
  // The nearest rect transform above this one (objects without one are passed through).
  RectTransform* ParentRect() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSizeWithCurrentAnchors(Axis axis, float size, const Vector2& parentSize);
  // Pins the rectangle to one edge of the parent at `inset` from it, with `size` along it.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The interface system's layout step: places this rectangle in its parent's (relative to
  // the parent's pivot) and updates the transform and the screen rectangle.
  void ApplyLayout(const Rect& parentRect);
  // Canvas roots are sized by their canvas, not by fields.
  void ApplyCanvasLayout(const Vector2& size, const Vector2& screenCenter, float scale);
  UINode& Node() { return node_; }

 private:
  Vector2 ParentSize() const;
  void UpdateScreenRect();

  Rect rect_;
  Rect screenRect_;
  Vector2 written_;  // the local position the last layout wrote
  bool hasWritten_ = false;
  UINode node_;
};

}  // namespace Engine::UI
