/*
 * Turns anchors, pivot and size into rectangles in two ways. GetRect() works from the current
 * fields and climbs the parents on each call, while ApplyLayout() is handed the parent's rectangle
 * and caches its results in rect_ and screenRect_. A parent has to be laid out before its
 * children, because their screen rectangles are read from world transforms. written_ holds the
 * position the last layout stored, which lets the next one detect a move made elsewhere.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

namespace {
constexpr EnumEntry<Axis> kAxes[] = {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}};
}

std::span<const EnumEntry<Axis>> EnumEntries(Axis*) {
  return kAxes;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("AnchorMin", &RectTransform::AnchorMin)
      .Field("AnchorMax", &RectTransform::AnchorMax)
      .Field("AnchoredPosition", &RectTransform::AnchoredPosition)
      .Field("SizeDelta", &RectTransform::SizeDelta)
      .Field("Pivot", &RectTransform::Pivot);
}

RectTransform* RectTransform::Of(const SceneObject& o) {
  const TypeInfo* type = &TypeOf<RectTransform>();
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    // Comparing the exact type is enough because the class is final, and it is what makes the
    // static_cast valid.
    if (&c->Type() == type && c->IsAlive()) return static_cast<RectTransform*>(c);
  }
  return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  for (SceneObject* p = Owner().Parent(); p != nullptr; p = p->Parent())
    if (auto* r = Of(*p)) return r;
  return nullptr;
}

Vector2 RectTransform::ParentSize() const {
  // GetRect() calls back into ParentSize(), so this recurses upwards until it meets a root canvas
  // or runs out of rect transforms, where the screen size in pixels is used.
  if (RectTransform* parent = ParentRect()) return parent->GetRect().Size();
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect RectTransform::RectIn(const Vector2& parentSize) const {
  // In a parent 400 wide, anchors 0.25 to 0.75 with SizeDelta.x 20 give 200 + 20 = 220; a pivot of
  // 0.5 then puts the left edge at -110.
  Vector2 size{parentSize.x * (AnchorMax.x - AnchorMin.x) + SizeDelta.x,
               parentSize.y * (AnchorMax.y - AnchorMin.y) + SizeDelta.y};
  return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
  if (const Canvas* c = Canvas::Of(Owner()); c && c->IsRootCanvas()) {
    Vector2 s = c->Size();
    return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
  }
  return RectIn(ParentSize());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  SetSizeWithCurrentAnchors(axis, size, ParentSize());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size, const Vector2& parent) {
  // Inverse of RectIn(): for a width of 150 in a parent 400 wide with anchors 0 to 0.5,
  // SizeDelta.x becomes 150 - 200 = -50.
  if (axis == Axis::Horizontal)
    SizeDelta.x = size - parent.x * (AnchorMax.x - AnchorMin.x);
  else
    SizeDelta.y = size - parent.y * (AnchorMax.y - AnchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool far = edge == Edge::Right || edge == Edge::Top;
  float anchor = far ? 1.0f : 0.0f;
  float& aMin = horizontal ? AnchorMin.x : AnchorMin.y;
  float& aMax = horizontal ? AnchorMax.x : AnchorMax.y;
  // With both anchors on the edge the reference area has no extent, so SizeDelta alone is the
  // size.
  aMin = aMax = anchor;
  // The position is that of the pivot, and y points up, so the far edges count negatively: Top
  // with inset 10, size 40 and pivot 0.5 gives -10 - 20 = -30.
  float pivot = horizontal ? Pivot.x : Pivot.y;
  (horizontal ? SizeDelta.x : SizeDelta.y) = size;
  (horizontal ? AnchoredPosition.x : AnchoredPosition.y) =
      far ? -inset - size * (1.0f - pivot) : inset + size * pivot;
}

void RectTransform::ApplyLayout(const Rect& parent) {
  Transform& t = GetTransform();
  Vector3 local = t.LocalPosition();
  // Has to come before the pivot is computed, or the move would be overwritten. The first layout
  // has nothing to compare with, so it replaces the initial local position.
  if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) {
    // Someone moved the transform since the last layout: keep that move.
    AnchoredPosition += Vector2{local.x - written_.x, local.y - written_.y};
  }
  rect_ = RectIn(parent.Size());
  // `parent` is relative to the parent's pivot, which is also the origin of local positions, so
  // these points need no further conversion.
  Vector2 refMin{parent.x + parent.width * AnchorMin.x, parent.y + parent.height * AnchorMin.y};
  Vector2 refMax{parent.x + parent.width * AnchorMax.x, parent.y + parent.height * AnchorMax.y};
  Vector2 pivot{refMin.x + (refMax.x - refMin.x) * Pivot.x + AnchoredPosition.x,
                refMin.y + (refMax.y - refMin.y) * Pivot.y + AnchoredPosition.y};
  if (local.x != pivot.x || local.y != pivot.y) t.SetLocalPosition({pivot.x, pivot.y, local.z});
  written_ = pivot;
  hasWritten_ = true;
  UpdateScreenRect();
}

void RectTransform::ApplyCanvasLayout(const Vector2& size, const Vector2& center, float scale) {
  Transform& t = GetTransform();
  rect_ = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  Vector3 pos = t.Position();
  if (pos.x != center.x || pos.y != center.y || pos.z != 0) t.SetPosition({center.x, center.y, 0});
  Vector3 s = t.LocalScale();
  if (s.x != scale || s.y != scale || s.z != 1) t.SetLocalScale({scale, scale, 1});
  // Read back rather than taken from `center`, since the local position differs from the world one
  // when the canvas object has a parent.
  written_ = {t.LocalPosition().x, t.LocalPosition().y};
  hasWritten_ = true;
  UpdateScreenRect();
}

void RectTransform::UpdateScreenRect() {
  const Transform& t = GetTransform();
  Vector3 p = t.Position();
  Vector3 s = t.LossyScale();
  float x0 = p.x + rect_.x * s.x, x1 = p.x + rect_.XMax() * s.x;
  float y0 = p.y + rect_.y * s.y, y1 = p.y + rect_.YMax() * s.y;
  // A negative scale swaps the edges; sorting them keeps width and height from going negative.
  screenRect_ = Rect::MinMax(std::fmin(x0, x1), std::fmin(y0, y1), std::fmax(x0, x1), std::fmax(y0, y1));
}

}  // namespace Engine::UI
