/*
 * Keeps the tile cache's obstacles in step with the scene's NavMeshObstacle components. Each
 * registered component owns a slot that remembers the shape last carved. Add, Attach and Update
 * send requests through TryAdd, and a refused one stays pending for the next Update. The requests
 * only queue work and mark the mesh dirty; the tiles change when NavMeshData updates them.
 */
#include "engine/navigation/detail/NavObstacleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/detail/NavMeshData.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using NavDetail::ToDt;

namespace {
// Turning by less than this does not re-carve a box.
constexpr float kYawThreshold = 2.0f * Mathf::Deg2Rad;

Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float FlatDistance(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

NavObstacleSystem::NavObstacleSystem() = default;

NavObstacleSystem::~NavObstacleSystem() {
  // Owners may outlive the system, so their handles are cleared rather than left pointing at slots
  // that are gone.
  slots_.ForEach([](NavObstacleHandle, Slot& s) { s.owner->handle_ = {}; });
}

void NavObstacleSystem::Reserve(size_t count) {
  slots_.Reserve(count);
  pendingRemovals_.reserve(std::max(pendingRemovals_.capacity(), count * 2));
}

// Adding twice does nothing. Without a mesh the slot just waits, and Attach makes the request
// later.
void NavObstacleSystem::Add(NavMeshObstacle& obstacle) {
  if (!obstacle.handle_.IsNull()) return;
  NavObstacleHandle h = slots_.Acquire();
  Slot& s = *slots_.Get(h);
  // Wipes whatever an earlier user of the slot may have left, including its warning flags.
  s = Slot{};
  s.owner = &obstacle;
  s.pendingAdd = true;
  obstacle.handle_ = h;
  if (mesh_) TryAdd(s);
}

void NavObstacleSystem::Remove(NavMeshObstacle& obstacle) {
  NavObstacleHandle h = obstacle.handle_;
  obstacle.handle_ = {};
  Slot* s = slots_.Get(h);
  if (s == nullptr) return;
  // The carve is requested away before the slot goes. If the cache refuses, the reference moves to
  // pendingRemovals_, which does not depend on the slot.
  if (s->ref != 0) RemoveCarve(s->ref);
  s->owner = nullptr;
  slots_.Release(h);
}

bool NavObstacleSystem::IsCarving(const NavMeshObstacle& obstacle) const {
  const Slot* s = slots_.Get(obstacle.handle_);
  if (s == nullptr || s->ref == 0 || mesh_ == nullptr) return false;
  const dtTileCacheObstacle* ob = mesh_->Cache()->getObstacleByRef(s->ref);
  // True only once the cache has finished the obstacle's tiles, not while its request is still
  // waiting.
  return ob != nullptr && ob->state == DT_OBSTACLE_PROCESSED;
}

int NavObstacleSystem::CarvingCount() const {
  int n = 0;
  slots_.ForEach([&](NavObstacleHandle, Slot& s) { n += IsCarving(*s.owner) ? 1 : 0; });
  return n;
}

void NavObstacleSystem::Attach(NavDetail::NavMeshData& mesh) {
  mesh_ = &mesh;
  // Old references belong to the previous mesh's cache and mean nothing in the new one, so they
  // are dropped without removal requests.
  pendingRemovals_.clear();
  slots_.ForEach([this](NavObstacleHandle, Slot& s) {
    s.ref = 0;
    s.pendingAdd = true;
    TryAdd(s);
  });
}

void NavObstacleSystem::Detach() {
  mesh_ = nullptr;
  pendingRemovals_.clear();
  slots_.ForEach([](NavObstacleHandle, Slot& s) {
    s.ref = 0;
    s.pendingAdd = true;
  });
}

// Needs an attached mesh, whose limits set the padding. The result is in world space.
NavObstacleSystem::Shape NavObstacleSystem::ComputeShape(const NavMeshObstacle& o) const {
  const NavDetail::NavMeshLimits& lim = mesh_->Limits();
  const Transform& t = o.GetTransform();
  Vector3 scale = Abs(t.LossyScale());
  Vector3 center = t.TransformPoint(o.Center);
  // Walls keep agents a radius away from static geometry; obstacles do the same. The carve
  // reaches down past a step's height, so an obstacle resting on the ground always cuts it.
  float below = lim.agentMaxClimb + lim.cellHeight;
  Shape s;
  if (o.Shape == NavMeshObstacleShape::Cylinder) {
    s.cylinder = true;
    s.radius = std::fabs(o.Radius) * std::max(scale.x, scale.z) + lim.agentRadius;
    s.height = std::fabs(o.Height) * scale.y + below;
    // The base drops as far as the height grows, so the top stays put. For height 2 and `below`
    // 0.6, the base is 1.6 under the centre and the cylinder 2.6 tall, still ending 1 above it.
    s.center = center - Vector3{0, std::fabs(o.Height) * scale.y * 0.5f + below, 0};
    return s;
  }
  Vector3 half = Abs(Vector3::Scale(o.Size, scale)) * 0.5f;
  Quaternion r = t.Rotation();
  Vector3 up = r * Vector3::Up();
  // Upright to within about 2.5 degrees; a box turned upside down fails this and takes the tilted
  // branch.
  if (up.y > 0.999f) {
    Vector3 right = r * Vector3::Right();
    float yaw = std::atan2(-right.z, right.x);
    // Nearest number of quarter turns. A yaw of 91 degrees gives 1, and being 1 degree off is
    // under the threshold, so the box counts as square to the axes with x and z swapped.
    float quarters = std::round(yaw / (Mathf::PI * 0.5f));
    if (std::fabs(yaw - quarters * Mathf::PI * 0.5f) < kYawThreshold) {
      // Square to the axes: carved as an axis box, whose tile reach is exact (Detour reaches
      // 1.41 times the longer side around a turned one).
      if (static_cast<int>(quarters) % 2 != 0) std::swap(half.x, half.z);
    } else {
      s.oriented = true;
      s.yaw = yaw;
    }
  } else {
    // Tilted: carve the box's world bounds.
    Vector3 ax = Abs(r * Vector3{half.x, 0, 0}), ay = Abs(r * Vector3{0, half.y, 0}),
            az = Abs(r * Vector3{0, 0, half.z});
    // Adding the turned half-axes gives the half-size of the enclosing box: a unit cube tilted 45
    // degrees about x gets 0.354 + 0.354 = 0.707 in y and z.
    half = ax + ay + az;
  }
  s.halfExtents = half + Vector3{lim.agentRadius, below * 0.5f, lim.agentRadius};
  s.center = center - Vector3{0, below * 0.5f, 0};
  return s;
}

// Compares with the shape last carved, not with the last frame, so slow drift adds up. With a
// threshold of 0.1 and steps of 0.04, the third step re-carves.
bool NavObstacleSystem::NeedsRecarve(const Slot& s) const {
  const NavMeshObstacle& o = *s.owner;
  Shape now = ComputeShape(o);
  const Shape& was = s.carved;
  float threshold = std::max(0.0f, o.CarveMoveThreshold);
  if (now.cylinder != was.cylinder || now.oriented != was.oriented) return true;
  if (FlatDistance(now.center, was.center) > threshold || std::fabs(now.center.y - was.center.y) > threshold)
    return true;
  if ((now.halfExtents - was.halfExtents).Magnitude() > threshold ||
      std::fabs(now.radius - was.radius) > threshold || std::fabs(now.height - was.height) > threshold)
    return true;
  return std::fabs(Mathf::DeltaAngle(now.yaw * Mathf::Rad2Deg, was.yaw * Mathf::Rad2Deg)) * Mathf::Deg2Rad >
         kYawThreshold;
}

// On failure the slot keeps pendingAdd, so Update tries again with a freshly computed shape.
bool NavObstacleSystem::TryAdd(Slot& s) {
  Shape shape = ComputeShape(*s.owner);
  float a[3], b[3];
  dtObstacleRef ref = 0;
  dtStatus st;
  if (shape.cylinder) {
    ToDt(shape.center, a);
    st = mesh_->Cache()->addObstacle(a, shape.radius, shape.height, &ref);
  } else if (shape.oriented) {
    ToDt(shape.center, a);
    ToDt(shape.halfExtents, b);
    st = mesh_->Cache()->addBoxObstacle(a, b, shape.yaw, &ref);
  } else {
    ToDt(shape.center - shape.halfExtents, a);
    ToDt(shape.center + shape.halfExtents, b);
    st = mesh_->Cache()->addBoxObstacle(a, b, &ref);
  }
  if (dtStatusFailed(st)) {
    // A full request queue empties within a frame or two; a full obstacle pool needs a
    // bigger MaxObstacles.
    if (dtStatusDetail(st, DT_OUT_OF_MEMORY) && !s.warnedFull) {
      s.warnedFull = true;
      Log::Error("navigation: obstacle on '" + s.owner->Owner().Path() + "' cannot carve: more than " +
                 std::to_string(mesh_->Limits().maxObstacles) + " obstacles (raise MaxObstacles)");
    }
    return false;
  }
  // Set before WarnIfTooWide, which looks the obstacle up by this reference.
  s.ref = ref;
  WarnIfTooWide(s);
  s.pendingAdd = false;
  s.carved = shape;
  s.transformVersion = s.owner->GetTransform().Version();
  mesh_->MarkTilesDirty();
  return true;
}

bool NavObstacleSystem::RemoveCarve(dtObstacleRef ref) {
  if (mesh_ == nullptr) return false;
  if (dtStatusFailed(mesh_->Cache()->removeObstacle(ref))) {
    pendingRemovals_.push_back(ref);
    return false;
  }
  mesh_->MarkTilesDirty();
  return true;
}

// Detour re-carves at most DT_MAX_TOUCHED_TILES tiles (layers counted) per obstacle; one that
// reaches further leaves the rest uncarved.
void NavObstacleSystem::WarnIfTooWide(Slot& s) const {
  const dtTileCacheObstacle* ob = mesh_->Cache()->getObstacleByRef(s.ref);
  if (s.warnedWide || ob == nullptr) return;
  float bmin[3], bmax[3];
  mesh_->Cache()->getObstacleBounds(ob, bmin, bmax);
  dtCompressedTileRef tiles[64];
  int n = 0;
  // The count stops at the 64 entries of the array, so a wider obstacle is reported as 64.
  mesh_->Cache()->queryTiles(bmin, bmax, tiles, &n, 64);
  if (n <= DT_MAX_TOUCHED_TILES) return;
  s.warnedWide = true;
  Log::Warning("navigation: obstacle on '" + s.owner->Owner().Path() + "' reaches " + std::to_string(n) +
               " tiles and only " + std::to_string(DT_MAX_TOUCHED_TILES) +
               " are carved; split it or raise TileSize");
}

bool NavObstacleSystem::Update() {
  if (mesh_ == nullptr) return false;
  bool requested = false;
  size_t kept = 0;
  for (dtObstacleRef ref : pendingRemovals_) {
    // Calls the cache directly, because RemoveCarve would append to the vector being walked.
    // Refused references are packed to the front, never ahead of the read position, and the rest
    // is cut off afterwards.
    if (dtStatusFailed(mesh_->Cache()->removeObstacle(ref))) {
      pendingRemovals_[kept++] = ref;
    } else {
      mesh_->MarkTilesDirty();
      requested = true;
    }
  }
  pendingRemovals_.resize(kept);
  slots_.ForEach([&](NavObstacleHandle, Slot& s) {
    if (s.pendingAdd) {
      requested |= TryAdd(s);
      return;
    }
    uint32_t version = s.owner->GetTransform().Version();
    if (version == s.transformVersion) return;
    // Stored even if the move is too small to matter; NeedsRecarve measures from the carved shape,
    // so nothing is lost.
    s.transformVersion = version;
    if (!NeedsRecarve(s)) return;
    requested |= RemoveCarve(s.ref);
    // Cleared even when the removal was refused, as pendingRemovals_ then holds the reference. The
    // new carve is requested at once and need not wait for the old one to go.
    s.ref = 0;
    s.pendingAdd = true;
    requested |= TryAdd(s);
  });
  return requested;
}

}  // namespace Engine
