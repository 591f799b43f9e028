/*
 * Turns colliders, trigger contacts, navigation polygons, agent paths and per-frame items into
 * coloured line segments, or into text. The input phase empties items_ and points_, later calls to
 * Line and Path refill them, and the render phase rebuilds lines_ from them and from the live
 * physics and navigation worlds. Text() walks the same sources on demand but writes straight to a
 * string, so it works while the layer is hidden. Both walks use agents_ as scratch space.
 */
#include "engine/debug/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/Assert.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DrawList.h"

namespace Engine {

namespace {
// Set by the constructor and reset by the destructor; it does not own the layer.
DebugDraw* current = nullptr;

// Counts a full circle; AddCircle gives a shorter arc its share, so a half circle gets 8.
constexpr int kCircleSegments = 16;
constexpr float kCross = 0.15f;     // half the arm of a corner's cross, world units
constexpr float kMeshLift = 0.03f;  // the mesh's lines sit just above the ground they cover
const Color kTrigger{1.0f, 0.85f, 0.2f, 1};
const Color kSolid{0.3f, 1.0f, 0.45f, 1};
const Color kContact{1.0f, 0.3f, 1.0f, 1};
const Color kMesh{0.3f, 0.6f, 1.0f, 1};
const Color kAgent{1, 1, 1, 1};

const char* ShapeName(ColliderShape s) {
  switch (s) {
    case ColliderShape::Box:
      return "box";
    case ColliderShape::Sphere:
      return "sphere";
    case ColliderShape::Capsule:
      return "capsule";
  }
  // Reached only by a value outside the named shapes. With no default case, a compiler can warn
  // when a shape is added to the enum but not here.
  return "?";
}

// Two unit vectors at right angles to `axis` and to each other.
void Across(const Vector3& axis, Vector3& u, Vector3& v) {
  const Vector3 n = axis.Normalized();
  // The helper must not be nearly parallel to n, or the cross product shrinks towards zero and
  // loses its direction. An upright axis (0, 1, 0) therefore takes Right, while a level one such
  // as (1, 0, 0) takes Up.
  const Vector3 helper = std::fabs(n.y) < 0.9f ? Vector3::Up() : Vector3::Right();
  u = Vector3::Cross(n, helper).Normalized();
  // Already of unit length, because n and u are unit vectors at right angles.
  v = Vector3::Cross(n, u);
}

// The attribute lets the compiler check the arguments against the format string: parameter 2 is
// the format, and the values start at parameter 3.
void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& out, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  // vsnprintf returns the length the whole text needed, not what fitted. A 300-byte result is
  // therefore cut to the 255 bytes in the buffer, and a negative one (a formatting error) adds
  // nothing.
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n > 0) out.append(text, static_cast<size_t>(std::min(n, static_cast<int>(sizeof text) - 1)));
}

void AppendPoint(std::string& out, const Vector3& p) {
  Append(out, " (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
}

void AppendShape(std::string& out, const ConvexShape& s) {
  Append(out, " center (%.2f, %.2f, %.2f)", s.center.x, s.center.y, s.center.z);
  if (s.kind == CoreKind::Box) {
    Append(out, " half (%.2f, %.2f, %.2f)", s.half.x, s.half.y, s.half.z);
  } else if (s.kind == CoreKind::Segment) {
    out += " ends";
    AppendPoint(out, s.center + s.segment);
    AppendPoint(out, s.center - s.segment);
  }
  if (s.kind != CoreKind::Box) Append(out, " radius %.2f", s.radius);
}
}  // namespace

// Registers the same object for two phases; OnFrame tells them apart by its argument.
DebugDraw::DebugDraw(Runtime& runtime) : runtime_(runtime) {
  CORVANS_ASSERT(current == nullptr, "only one debug-draw layer may be installed at a time");
  current = this;
  runtime_.AddSystem(FramePhase::Input, this);
  runtime_.AddSystem(FramePhase::Render, this);
}

DebugDraw::~DebugDraw() {
  // Unregisters only while the runtime is still the current one; otherwise runtime_ is left
  // untouched.
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  current = nullptr;
}

DebugDraw* DebugDraw::Current() {
  return current;
}

// A line is stored as a two-point path. The flag passed on changes only the word that Text()
// writes, not how the item is drawn.
void DebugDraw::Line(const Vector3& a, const Vector3& b, const Color& color, std::string_view label) {
  const Vector3 points[2] = {a, b};
  AddItem(points, color, label, true);
}

void DebugDraw::Path(std::span<const Vector3> points, const Color& color, std::string_view label) {
  AddItem(points, color, label, false);
}

void DebugDraw::AddItem(std::span<const Vector3> points, const Color& color, std::string_view label,
                        bool line) {
  Item item{};
  // A string_view need not end in a zero byte, so the label is copied by length and terminated by
  // hand, with one byte kept free for that.
  const size_t n = std::min(label.size(), sizeof item.label - 1);
  std::memcpy(item.label, label.data(), n);
  item.label[n] = '\0';
  item.color = UI::PackColor(color);
  // Taken before the insertion below, so it indexes this item's first point. With 2 points already
  // stored, a 3-point path gets first 2 and count 3, covering points 2 to 4. An index stays valid
  // when points_ grows and moves its storage; a pointer would not.
  item.first = static_cast<uint32_t>(points_.size());
  item.count = static_cast<uint32_t>(points.size());
  item.line = line;
  points_.insert(points_.end(), points.begin(), points.end());
  items_.push_back(item);
}

void DebugDraw::OnFrame(FramePhase phase) {
  if (phase == FramePhase::Input) {
    if (Input::GetKeyDown(kToggleKey)) visible_ = !visible_;
    // Runs whether or not the layer is visible, since Line and Path collect items even while it is
    // hidden. The two lists must be emptied together, because items refer to points by index.
    items_.clear();
    points_.clear();
    return;
  }
  // Cleared before the visibility test, so hiding the layer leaves no old lines for the renderer.
  lines_.Clear();
  if (visible_) BuildLines();
}

void DebugDraw::BuildLines() {
  if (const PhysicsWorld* physics = PhysicsWorld::Current()) {
    physics->ForEachCollider([this](const Collider& c, const Bounds&) {
      AddShape(c.WorldShape(), UI::PackColor(c.IsTrigger ? kTrigger : kSolid));
    });
    // Visitors capture no more than `this`: kept inside std::function, they allocate nothing.
    physics->ForEachContact([this](const Collider& a, const Collider& b) {
      Segment(a.WorldCenter(), b.WorldCenter(), UI::PackColor(kContact));
    });
  }
  if (const NavigationWorld* navigation = NavigationWorld::Current()) {
    navigation->ForEachPolygon([this](std::span<const Vector3> corners) {
      const Vector3 lift{0, kMeshLift, 0};
      // The modulo joins the last corner back to the first, which closes the polygon.
      for (size_t i = 0; i < corners.size(); ++i)
        Segment(corners[i] + lift, corners[(i + 1) % corners.size()] + lift, UI::PackColor(kMesh));
    });
  }
  agents_.clear();
  FindObjectsOfType(agents_);
  const uint32_t agent = UI::PackColor(kAgent);
  for (const NavMeshAgent* a : agents_) {
    if (!a->IsActiveAndEnabled()) continue;
    const std::span<const Vector3> corners = a->Corners();
    for (size_t i = 0; i < corners.size(); ++i) {
      const Vector3& p = corners[i];
      // The first corner has no predecessor, so a path of one corner shows as a lone cross.
      if (i > 0) Segment(corners[i - 1], p, agent);
      Segment(p - Vector3(kCross, 0, 0), p + Vector3(kCross, 0, 0), agent);
      Segment(p - Vector3(0, 0, kCross), p + Vector3(0, 0, kCross), agent);
    }
  }
  // Starting at 1 gives one segment fewer than there are points and leaves the path open. An item
  // with no points or just one draws nothing, though Text() still lists it.
  for (const Item& item : items_)
    for (uint32_t i = 1; i < item.count; ++i)
      Segment(points_[item.first + i - 1], points_[item.first + i], item.color);
}

void DebugDraw::AddCircle(const Vector3& center, const Vector3& u, const Vector3& v, float radius,
                          uint32_t color, float fromDeg, float toDeg) {
  // An arc from 0 to 180 degrees gives 16 * 180 / 360 = 8 segments of 22.5 degrees each. The lower
  // bound of 2 also keeps the division in at() away from zero for very short arcs.
  const int segments = std::max(2, static_cast<int>(std::lround(kCircleSegments * (toDeg - fromDeg) / 360)));
  // Angle 0 lies along u and 90 degrees along v, so the two must be perpendicular unit vectors for
  // the curve to be round.
  auto at = [&](int i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / segments) * Mathf::Deg2Rad;
    return center + (u * std::cos(a) + v * std::sin(a)) * radius;
  };
  for (int i = 0; i < segments; ++i)
    Segment(at(i), at(i + 1), color);
}

void DebugDraw::AddShape(const ConvexShape& s, uint32_t color) {
  if (s.kind == CoreKind::Box) {
    // Each bit of the index picks a side of one box axis: 1 for axes[0], 2 for axes[1], 4 for
    // axes[2]. Corner 5 (binary 101) is on the positive side of axes 0 and 2 and the negative side
    // of axis 1.
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i)
      corner[i] = s.center + s.axes[0] * ((i & 1) ? s.half.x : -s.half.x) +
                  s.axes[1] * ((i & 2) ? s.half.y : -s.half.y) + s.axes[2] * ((i & 4) ? s.half.z : -s.half.z);
    // Two corners share an edge when their indices differ in one bit. Going only from a clear bit
    // to a set one draws each of the 12 edges once, such as 1 to 3 but not 3 to 1.
    for (int i = 0; i < 8; ++i)
      for (int bit : {1, 2, 4})
        if ((i & bit) == 0) Segment(corner[i], corner[i | bit], color);
    return;
  }
  if (s.kind == CoreKind::Point) {
    // A sphere is shown by three full circles, one in each plane of the world axes.
    AddCircle(s.center, Vector3::Right(), Vector3::Up(), s.radius, color);
    AddCircle(s.center, Vector3::Up(), Vector3::Forward(), s.radius, color);
    AddCircle(s.center, Vector3::Forward(), Vector3::Right(), s.radius, color);
    return;
  }
  // A capsule: the end circles, four lines along its side, the caps' arcs in two planes.
  const Vector3 top = s.center + s.segment, bottom = s.center - s.segment;
  Vector3 u, v;
  // A segment of zero length has no direction, so Up stands in to give the end circles a plane.
  Across(s.segment.SqrMagnitude() > 0 ? s.segment : Vector3::Up(), u, v);
  const Vector3 axis = s.segment.Normalized();
  AddCircle(top, u, v, s.radius, color);
  AddCircle(bottom, u, v, s.radius, color);
  for (const Vector3& side : {u, v, -u, -v})
    Segment(top + side * s.radius, bottom + side * s.radius, color);
  for (const Vector3& side : {u, v}) {
    // The arc starts at side, passes through the axis at 90 degrees and ends at -side, so it
    // bulges outwards. The bottom cap takes -axis to bulge the other way.
    AddCircle(top, side, axis, s.radius, color, 0, 180);
    AddCircle(bottom, side, -axis, s.radius, color, 0, 180);
  }
}

// Reads the worlds as they are at the call, while the items are those added since the last input
// phase. It refills agents_, which is why it cannot be const.
std::string DebugDraw::Text() {
  std::string out;
  if (const PhysicsWorld* physics = PhysicsWorld::Current()) {
    physics->ForEachCollider([&](const Collider& c, const Bounds&) {
      Append(out, "collider %s %s '%s'", ShapeName(c.Shape()), c.IsTrigger ? "trigger" : "solid",
             c.Owner().Path().c_str());
      AppendShape(out, c.WorldShape());
      out += '\n';
    });
    physics->ForEachContact([&](const Collider& a, const Collider& b) {
      Append(out, "contact '%s' '%s'\n", a.Owner().Path().c_str(), b.Owner().Path().c_str());
    });
  }
  // Without a mesh the whole section is left out, rather than written with a count of zero.
  if (const NavigationWorld* navigation = NavigationWorld::Current();
      navigation && navigation->HasNavMesh()) {
    Append(out, "navmesh polygons %d\n", navigation->Stats().polygons);
    navigation->ForEachPolygon([&](std::span<const Vector3> corners) {
      out += "polygon";
      for (const Vector3& p : corners)
        AppendPoint(out, p);
      out += '\n';
    });
  }
  agents_.clear();
  FindObjectsOfType(agents_);
  for (const NavMeshAgent* a : agents_) {
    if (!a->IsActiveAndEnabled()) continue;
    Append(out, "agent '%s' corners %zu", a->Owner().Path().c_str(), a->Corners().size());
    for (const Vector3& p : a->Corners())
      AppendPoint(out, p);
    out += '\n';
  }
  for (const Item& item : items_) {
    Append(out, "%s '%s'", item.line ? "line" : "path", item.label);
    for (uint32_t i = 0; i < item.count; ++i)
      AppendPoint(out, points_[item.first + i]);
    out += '\n';
  }
  return out;
}

}  // namespace Engine
