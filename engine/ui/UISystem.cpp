/*
 * Walks the object trees under the root canvases in three ways: to place rectangles, to emit
 * graphics into the draw list, and to find the graphic under a point. Each render phase runs
 * layout and then drawing, while a hit test reads the rectangles the last layout left. The walks
 * share one canvas list, sorted by sorting order and then by enable serial; drawing takes it
 * forwards and hit tests backwards, so the topmost graphic is found first. Alpha, clip and
 * blocking travel down as arguments, so a subtree cannot change them for its siblings.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Assert.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {
UISystem* current = nullptr;

// The node of an object: cached on its rect transform, or scanned into `scratch`.
const UINode& NodeFor(SceneObject& o, UINode& scratch) {
  // The result refers either to the rect transform's cache or to the caller's scratch node, so
  // scratch has to outlive its use.
  if (RectTransform* rt = RectTransform::Of(o)) return NodeOf(*rt);
  ScanNode(o, scratch);
  return scratch;
}
}  // namespace

UISystem::UISystem(Runtime& runtime, std::string fontFolder)
    : runtime_(runtime), fonts_(std::move(fontFolder)), events_(*this) {
  CORVANS_ASSERT(current == nullptr, "only one interface system may exist at a time");
  current = this;
  runtime_.AddSystem(FramePhase::Render, this);
  // Canvases enabled before the system existed.
  std::vector<Canvas*> found;
  FindObjectsOfType(found);
  for (Canvas* c : found)
    if (c->IsActiveAndEnabled()) AddCanvas(*c);
}

UISystem::~UISystem() {
  // Compares addresses only, so the runtime is not touched unless it is still the current one.
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  current = nullptr;
}

UISystem* UISystem::Current() {
  return current;
}

// Adding a canvas again keeps its place and returns the serial it holds. New serials only grow,
// which settles ties in sorting order.
uint64_t UISystem::AddCanvas(Canvas& canvas) {
  for (Canvas* c : canvases_)
    if (c == &canvas) return canvas.EnableSerial();
  canvases_.push_back(&canvas);
  return nextSerial_++;
}

void UISystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}

void UISystem::SortCanvases() {
  // Insertion sort: a handful of canvases, nearly always in order, and no allocation.
  auto before = [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
    return a->EnableSerial() < b->EnableSerial();
  };
  for (size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    size_t j = i;
    // With orders 0, 5, 2, the 2 is held in c, the 5 moves right and the 2 lands in slot 1.
    for (; j > 0 && before(c, canvases_[j - 1]); --j)
      canvases_[j] = canvases_[j - 1];
    canvases_[j] = c;
  }
}

void UISystem::UpdateLayout() {
  SortCanvases();
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  for (Canvas* canvas : canvases_) {
    if (!canvas->IsRootCanvas()) continue;
    SceneObject& o = canvas->Owner();
    RectTransform* rt = RectTransform::Of(o);
    if (rt == nullptr) {
      canvas->ReportMissingRect();
      continue;
    }
    // A 1920 by 1080 screen at scale 2 gives the canvas 960 by 540 units, centred on pixel (960,
    // 540).
    float scale = canvas->ScaleFactor();
    Vector2 size{w / scale, h / scale};
    rt->ApplyCanvasLayout(size, {w * 0.5f, h * 0.5f}, scale);
    if (const UINode& n = NodeOf(*rt); n.layoutGroup) n.layoutGroup->Arrange(*rt);
    const Rect& inner = rt->LayoutRect();
    for (size_t i = 0; i < o.ChildCount(); ++i)
      if (o.Child(i)->ActiveInHierarchy()) LayoutTree(*o.Child(i), inner);
  }
}

void UISystem::LayoutTree(SceneObject& o, const Rect& parentRect) {
  UINode scratch;
  const UINode& n = NodeFor(o, scratch);
  // An object without a rect transform passes its parent's rectangle straight on to its children.
  Rect inner = parentRect;
  if (RectTransform* rt = n.rect) {
    // The order matters: the fitter runs before the rectangle is resolved against the parent, and
    // the group arranges once it is resolved, before the children are laid out below.
    if (n.fitter) n.fitter->Fit(*rt, parentRect.Size());
    rt->ApplyLayout(parentRect);
    if (n.layoutGroup) n.layoutGroup->Arrange(*rt);
    inner = rt->LayoutRect();
  }
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i)->ActiveInHierarchy()) LayoutTree(*o.Child(i), inner);
}

const DrawList& UISystem::BuildDrawList() {
  UpdateLayout();
  drawList_.Clear(Screen::Width(), Screen::Height(), Time::FrameCount());
  for (Canvas* canvas : canvases_) {
    if (!canvas->IsRootCanvas()) continue;
    DrawTree(canvas->Owner(), 1.0f, nullptr, canvas->ScaleFactor());
  }
  return drawList_;
}

void UISystem::DrawTree(SceneObject& o, float alpha, const Rect* clip, float canvasScale) {
  UINode scratch;
  const UINode& n = NodeFor(o, scratch);
  // A group of 0.5 inside another of 0.5 draws at 0.25, or at 0.5 when it ignores its parents.
  if (n.group) alpha = n.group->IgnoreParentGroups ? n.group->Alpha : alpha * n.group->Alpha;
  // This ends the whole subtree, so even a deeper group that ignores its parents is not drawn.
  if (alpha <= 0) return;
  RectTransform* rt = n.rect;
  if (n.graphic && rt) {
    const Rect& screen = rt->ScreenRect();
    // Only this graphic is skipped when it lies outside the clip; the children are still visited,
    // as they may lie elsewhere. An empty rectangle counts as visible.
    bool visible = clip == nullptr || !Rect::Intersect(*clip, screen).Empty() || screen.Empty();
    if (visible) {
      const Transform& t = o.GetTransform();
      Vector3 p = t.Position(), s = t.LossyScale();
      GraphicContext ctx{drawList_,        fonts_, atlas_,           {p.x, p.y}, {s.x, s.y},
                         rt->LayoutRect(), screen, {1, 1, 1, alpha}, canvasScale};
      drawList_.SetClip(clip);
      n.graphic->Emit(ctx);
    }
  }
  Rect masked;
  if (n.mask && rt) {
    masked = clip ? Rect::Intersect(*clip, rt->ScreenRect()) : rt->ScreenRect();
    // Set after the graphic is emitted, so a mask clips its children and not its own graphic. The
    // pointer is to a local, which lives until the recursion below returns.
    clip = &masked;
  }
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i)->ActiveInHierarchy()) DrawTree(*o.Child(i), alpha, clip, canvasScale);
}

Graphic* UISystem::Raycast(const Vector2& p) {
  SortCanvases();
  for (size_t i = canvases_.size(); i-- > 0;) {
    Canvas* canvas = canvases_[i];
    if (!canvas->IsRootCanvas()) continue;
    if (Graphic* g = RaycastTree(canvas->Owner(), p, true, nullptr)) return g;
  }
  return nullptr;
}

Graphic* UISystem::RaycastTree(SceneObject& o, const Vector2& p, bool blocks, const Rect* clip) {
  UINode scratch;
  const UINode& n = NodeFor(o, scratch);
  // The walk goes on when blocks is false, because a deeper group that ignores its parents can
  // turn it on again.
  if (n.group)
    blocks = n.group->IgnoreParentGroups ? n.group->BlocksRaycasts : blocks && n.group->BlocksRaycasts;
  RectTransform* rt = n.rect;
  Rect masked;
  if (n.mask && rt) {
    masked = clip ? Rect::Intersect(*clip, rt->ScreenRect()) : rt->ScreenRect();
    if (!masked.Contains(p)) return nullptr;  // nothing below the mask is hit outside it
    clip = &masked;
  }
  // Children are tried before their parent and from last to first, the reverse of drawing order.
  for (size_t i = o.ChildCount(); i-- > 0;) {
    SceneObject* child = o.Child(i);
    if (!child->ActiveInHierarchy()) continue;
    if (Graphic* g = RaycastTree(*child, p, blocks, clip)) return g;
  }
  if (blocks && n.graphic && rt && n.graphic->RaycastTarget && rt->ScreenRect().Contains(p) &&
      (clip == nullptr || clip->Contains(p)))
    return n.graphic;
  return nullptr;
}

void UISystem::OnFrame(FramePhase phase) {
  if (phase == FramePhase::Render) BuildDrawList();
}

}  // namespace Engine::UI
