#pragma once
// The interface toolkit's engine module: it keeps the enabled canvases, lays them out, builds
// the frame's draw list and answers hit tests; it owns the fonts, the glyph atlas and the
// pointer event system. One per runtime, made by whoever makes the runtime (the game's
// runner, a test, a benchmark), before or after the first scene loads:
//   Engine::UI::UISystem ui(runtime);
// It registers itself for the render phase: each frame, after the animation systems and the
// deferred destroys, it lays every canvas out and builds the draw list, which the GPU renderer
// (a later render-phase system) draws over the 3D scene. Destroy it before the runtime.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/FrameSystem.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Rect.h"

namespace Engine {
class Runtime;
class SceneObject;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class Graphic;

class UISystem final : public FrameSystem {
 public:
  explicit UISystem(Runtime& runtime, std::string fontFolder = FontLibrary::kSystemFolder);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // The system of the running engine, or null when none was made.
  static UISystem* Current();

  EventSystem& Events() { return events_; }
  FontLibrary& Fonts() { return fonts_; }
  UI::Atlas& Atlas() { return atlas_; }

  // Lays out every canvas now (pointer events and TapObject do it before they hit-test).
  void UpdateLayout();
  // Lays out and builds the draw list now; the frame does this in the render phase.
  const DrawList& BuildDrawList();
  const DrawList& GetDrawList() const { return drawList_; }

  // The topmost raycast target under a screen point: later-drawn wins (higher sorting order,
  // then later in the tree: children over parents, later siblings over earlier ones), inside
  // the masks above it and not under a CanvasGroup that lets the pointer through. Null: none.
  // Uses the rectangles of the last layout (pointer events lay out first).
  Graphic* Raycast(const Vector2& screenPoint);

  void OnFrame(FramePhase phase) override;

  // Canvas registry, kept by Canvas components.
  uint64_t AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  size_t CanvasCount() const { return canvases_.size(); }
  // Grows whenever an interface component is enabled or disabled.
  uint64_t StructureVersion() const { return structureVersion_; }
  void MarkStructureChanged() { ++structureVersion_; }

 private:
  void SortCanvases();
  void LayoutTree(SceneObject& object, const Rect& parentRect);
  void DrawTree(SceneObject& object, float alpha, const Rect* clip, float canvasScale);
  Graphic* RaycastTree(SceneObject& object, const Vector2& p, bool blocks, const Rect* clip);

  Runtime& runtime_;
  FontLibrary fonts_;
  UI::Atlas atlas_;  // qualified: Atlas() names the accessor here
  EventSystem events_;
  DrawList drawList_;
  std::vector<Canvas*> canvases_;
  uint64_t nextSerial_ = 1;
  uint64_t structureVersion_ = 1;
};

}  // namespace Engine::UI
