/*
 * Links items into hashed ground-plane cells and keeps those links right as items come, move and
 * go. Insert and Update go through Link, which gives an item one node per cell it covers, or a
 * place on the big list when its bounds are not finite or span more than 64 cells. Each node sits
 * in two chains, its bucket's and its item's, so Unlink can take an item out without searching.
 * Everything refers to everything else by index, which lets the vectors grow. An id must be
 * inserted before it is updated or removed.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace Engine {

namespace {
// Far beyond any level; keeps cell indices and their products well inside int range.
constexpr int kCellLimit = 1 << 20;
constexpr int kMaxCellsPerItem = 64;
constexpr size_t kInitialBuckets = 1024;

bool Finite(const Bounds& b) {
  return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
         std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}
}  // namespace

BroadphaseGrid::BroadphaseGrid(float cellSize)
    : cellSize_(cellSize > 0 ? cellSize : 1.0f), inverse_(1.0f / cellSize_), buckets_(kInitialBuckets, -1) {}

// Clamps before the cast, because converting an out-of-range float to int is undefined. With cells
// of size 2, 5 falls in cell 2 and -0.5 in cell -1, as floor rounds down rather than toward zero.
int BroadphaseGrid::CellOf(float v) const {
  float c = std::floor(v * inverse_);
  if (!(c > -kCellLimit)) return -kCellLimit;  // also NaN
  if (!(c < kCellLimit)) return kCellLimit;
  return static_cast<int>(c);
}

uint32_t BroadphaseGrid::Bucket(int cx, int cz) const {
  uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
  // The mask works as a modulo only for a power-of-two bucket count, which holds because it starts
  // at 1024 and only doubles. Different cells can share a bucket, so walkers of a chain must
  // compare cx and cz.
  return h & static_cast<uint32_t>(buckets_.size() - 1);
}

uint32_t BroadphaseGrid::NextStamp() {
  // On wrapping to 0, old stamps are cleared and counting restarts at 1; otherwise a stamp left by
  // a much earlier query could match and hide an item.
  if (++stamp_ == 0) {
    for (Item& item : items_)
      item.stamp = 0;
    stamp_ = 1;
  }
  return stamp_;
}

// Narrows the interval t0 to t1 by each pair of box planes and fails once it is empty. From x = 0
// along +x, a box from 2 to 4 gives 2 to 4, but with maxDistance 1 the end stays at 1 and the test
// fails. A ray starting inside passes, since t0 begins at 0.
bool BroadphaseGrid::RayEntersBox(const Ray& ray, const Bounds& b, float maxDistance) {
  Vector3 mn = b.Min(), mx = b.Max();
  float t0 = 0, t1 = maxDistance;
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to these planes never crosses them, so it must already start between them;
    // this also avoids dividing by zero.
    if (d[k] == 0) {
      if (!(o[k] >= lo[k] && o[k] <= hi[k])) return false;
      continue;
    }
    float a = (lo[k] - o[k]) / d[k], c = (hi[k] - o[k]) / d[k];
    // With a negative direction the ray meets the high plane first.
    if (a > c) std::swap(a, c);
    t0 = a > t0 ? a : t0;
    t1 = c < t1 ? c : t1;
    if (!(t0 <= t1)) return false;
  }
  return true;
}

// Expects firstNode and bigIndex to be -1, as Insert sets them and Unlink leaves them.
void BroadphaseGrid::Link(Item& item, int id) {
  if (!Finite(item.bounds)) {
    item.bigIndex = static_cast<int>(big_.size());
    big_.push_back(id);
    return;
  }
  Vector3 mn = item.bounds.Min(), mx = item.bounds.Max();
  item.x0 = CellOf(mn.x);
  item.x1 = CellOf(mx.x);
  item.z0 = CellOf(mn.z);
  item.z1 = CellOf(mx.z);
  // Both ends are included: x cells 2 to 4 and z cells 0 to 1 make 3 * 2 = 6.
  long cells = static_cast<long>(item.x1 - item.x0 + 1) * (item.z1 - item.z0 + 1);
  if (cells > kMaxCellsPerItem) {
    item.bigIndex = static_cast<int>(big_.size());
    big_.push_back(id);
    return;
  }
  // Keeps at most one used node per bucket on average: 1020 used plus 6 new takes 1024 buckets to
  // 2048. It runs before this item has nodes, so Rehash has nothing of it to move.
  while (usedNodes_ + static_cast<size_t>(cells) > buckets_.size())
    Rehash(buckets_.size() * 2);
  // A minimum above the maximum means no cell was used yet, so the first item sets it outright.
  // The range only grows; Unlink leaves it alone.
  minCx_ = minCx_ <= maxCx_ ? std::min(minCx_, item.x0) : item.x0;
  maxCx_ = std::max(maxCx_, item.x1);
  minCz_ = minCz_ <= maxCz_ ? std::min(minCz_, item.z0) : item.z0;
  maxCz_ = std::max(maxCz_, item.z1);
  for (int cx = item.x0; cx <= item.x1; ++cx) {
    for (int cz = item.z0; cz <= item.z1; ++cz) {
      int n = freeNode_;
      if (n >= 0) {
        // Free nodes are chained through nextOfItem, which has no other use while a node is free.
        freeNode_ = nodes_[n].nextOfItem;
      } else {
        n = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
      }
      // Taken only after emplace_back, which may move the nodes.
      Node& node = nodes_[n];
      node.id = id;
      node.cx = cx;
      node.cz = cz;
      node.min = mn;
      node.max = mx;
      int& head = buckets_[Bucket(cx, cz)];
      node.prev = -1;
      node.next = head;
      if (head >= 0) nodes_[head].prev = n;
      head = n;
      node.nextOfItem = item.firstNode;
      item.firstNode = n;
      ++usedNodes_;
    }
  }
}

void BroadphaseGrid::Unlink(Item& item) {
  if (item.bigIndex >= 0) {
    // Swap-remove keeps the list short; the moved item learns its new place.
    int last = big_.back();
    big_[item.bigIndex] = last;
    // If the item is itself the last, this writes its own index back, so the reset to -1 has to
    // come afterwards.
    items_[last].bigIndex = item.bigIndex;
    big_.pop_back();
    item.bigIndex = -1;
    return;
  }
  int n = item.firstNode;
  while (n >= 0) {
    Node& node = nodes_[n];
    if (node.prev >= 0)
      nodes_[node.prev].next = node.next;
    else
      buckets_[Bucket(node.cx, node.cz)] = node.next;
    if (node.next >= 0) nodes_[node.next].prev = node.prev;
    // Read before the next line reuses the field for the free list.
    int following = node.nextOfItem;
    node.nextOfItem = freeNode_;
    freeNode_ = n;
    --usedNodes_;
    n = following;
  }
  item.firstNode = -1;
}

// Rebuilds only the bucket chains. Nodes keep their indices and item chains, and big items are
// skipped because they have no nodes.
void BroadphaseGrid::Rehash(size_t buckets) {
  buckets_.assign(buckets, -1);
  for (Item& item : items_) {
    if (!item.present || item.bigIndex >= 0) continue;
    for (int n = item.firstNode; n >= 0; n = nodes_[n].nextOfItem) {
      Node& node = nodes_[n];
      int& head = buckets_[Bucket(node.cx, node.cz)];
      node.prev = -1;
      node.next = head;
      if (head >= 0) nodes_[head].prev = n;
      head = n;
    }
  }
}

void BroadphaseGrid::Insert(int id, const Bounds& bounds) {
  CORVANS_ASSERT(id >= 0, "grid ids are not negative");
  // Ids index the vector directly, so storage follows the largest id: inserting 500 first makes
  // 501 entries.
  if (static_cast<size_t>(id) >= items_.size()) items_.resize(static_cast<size_t>(id) + 1);
  Item& item = items_[id];
  CORVANS_ASSERT(!item.present, "item already in the grid");
  item.present = true;
  item.bounds = bounds;
  item.firstNode = -1;
  item.bigIndex = -1;
  Link(item, id);
  ++count_;
}

void BroadphaseGrid::Update(int id, const Bounds& bounds) {
  CORVANS_ASSERT(Contains(id), "updating an item that is not in the grid");
  Item& item = items_[id];
  item.bounds = bounds;
  if (item.bigIndex < 0 && Finite(bounds)) {
    Vector3 mn = bounds.Min(), mx = bounds.Max();
    if (CellOf(mn.x) == item.x0 && CellOf(mx.x) == item.x1 && CellOf(mn.z) == item.z0 &&
        CellOf(mx.z) == item.z1) {
      // The links still hold, but the bounds copied into the nodes must follow, because Query
      // tests those copies.
      for (int n = item.firstNode; n >= 0; n = nodes_[n].nextOfItem) {
        nodes_[n].min = mn;
        nodes_[n].max = mx;
      }
      return;
    }
  }
  Unlink(item);
  Link(item, id);
}

void BroadphaseGrid::Remove(int id) {
  CORVANS_ASSERT(Contains(id), "removing an item that is not in the grid");
  Item& item = items_[id];
  Unlink(item);
  item.present = false;
  --count_;
}

}  // namespace Engine
