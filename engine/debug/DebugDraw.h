#pragma once
// The debug-draw layer: what the physics and navigation see, drawn over the scene in the
// window and written out as text headless, so that a tester's "the soldier walked through the
// wall" can be looked at. It shows:
//  - colliders, in their world shape: triggers yellow, solids green;
//  - trigger contacts, a magenta line between the two colliders' centres;
//  - the navigation mesh's polygons, blue;
//  - every navigation agent's path: its corners joined, white, a cross on each corner;
//  - whatever game code adds for the frame (Line, Path): wave paths, targets, aims.
//
// In the window the layer is off until the player presses F3 (kToggleKey), which flips it,
// or the game starts with --debug-draw. Headless, `corvans --debug-dump FILE` writes it as text
// at exit. One per runtime, installed by EngineSystems. It runs in the input phase (the frame's
// added items are forgotten) and in the render phase (while shown, its lines go into the
// OverlayLines the GPU renderer draws over the scene and under the interface). Shown, a frame
// allocates nothing once its buffers have grown; hidden, it costs nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/OverlayLines.h"
#include "engine/scene/FrameSystem.h"

namespace Engine {

class Runtime;
class Collider;
class NavMeshAgent;
struct ConvexShape;

class DebugDraw final : public FrameSystem {
 public:
  static constexpr KeyCode kToggleKey = KeyCode::F3;

  explicit DebugDraw(Runtime& runtime);
  ~DebugDraw() override;
  DebugDraw(const DebugDraw&) = delete;
  DebugDraw& operator=(const DebugDraw&) = delete;

  // The layer of the running engine, or null.
  static DebugDraw* Current();

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Drawn and written this frame only; add them from Update or later. The label (cut to 47
  // bytes) names the item in the text.
  void Line(const Vector3& a, const Vector3& b, const Color& color, std::string_view label = {});
  void Path(std::span<const Vector3> points, const Color& color, std::string_view label = {});

  // The lines the renderer draws this frame (empty while hidden).
  std::span<const OverlayLine> Lines() const { return lines_.Lines(); }
  // The layer as it stands now, one item a line, in an order that repeats run to run:
  //   collider box|sphere|capsule trigger|solid '<object path>' <shape>
  //   contact '<object path>' '<object path>'
  //   navmesh polygons N
  //   polygon (x, y, z) ...
  //   agent '<object path>' corners N (x, y, z) ...
  //   path|line '<label>' (x, y, z) ...
  std::string Text();

  void OnFrame(FramePhase phase) override;

 private:
  struct Item {
    char label[48];
    uint32_t color;
    uint32_t first, count;  // into points_
    bool line;
  };
  void BuildLines();
  void AddShape(const ConvexShape& shape, uint32_t color);
  void AddCircle(const Vector3& center, const Vector3& u, const Vector3& v, float radius, uint32_t color,
                 float fromDeg = 0, float toDeg = 360);
  void Segment(const Vector3& a, const Vector3& b, uint32_t color) { lines_.Add(a, b, color); }
  void AddItem(std::span<const Vector3> points, const Color& color, std::string_view label, bool line);

  Runtime& runtime_;
  bool visible_ = false;
  OverlayLines lines_;
  std::vector<Item> items_;
  std::vector<Vector3> points_;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace Engine
