#pragma once
// A uniform grid over the ground plane (x and z; heights are left to the bounds test, the game
// plays on a plane) that finds the items whose bounds may touch a box or a ray. Cells live in
// a hash table, so the world needs no fixed extent; an item that spans more than a few dozen
// cells (a level's ground, a large zone) is kept on a short list tested by every query instead.
// Storage grows with the number of items and is reused, so steady-state updates and queries
// allocate nothing. Items are small integer ids chosen by the caller.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"

namespace Engine {

class BroadphaseGrid {
 public:
  explicit BroadphaseGrid(float cellSize);

  void Insert(int id, const Bounds& bounds);
  // Cheap when the item stays within the same cells.
  void Update(int id, const Bounds& bounds);
  void Remove(int id);
  bool Contains(int id) const {
    return id >= 0 && static_cast<size_t>(id) < items_.size() && items_[id].present;
  }
  size_t Count() const { return count_; }
  float CellSize() const { return cellSize_; }

  // Calls visit(id) once for every item whose bounds intersect `bounds`. `visit` must not
  // change the grid.
  template <class F>
  void Query(const Bounds& bounds, F&& visit);

  // Calls visit(id) for the items whose bounds the ray enters within maxDistance, roughly
  // nearest cells first; visit returns the distance still of interest (the nearest hit so
  // far), which ends the walk early. `visit` must not change the grid.
  template <class F>
  void QueryRay(const Ray& ray, float maxDistance, F&& visit);

 private:
  struct Node {
    int id;
    int cx, cz;
    int next, prev;    // in the bucket's chain
    int nextOfItem;    // the item's next cell, or the free list
    Vector3 min, max;  // the item's bounds, copied so that most misses never touch the item
  };
  struct Item {
    Bounds bounds;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    int firstNode = -1;
    int bigIndex = -1;  // position in big_, or -1
    uint32_t stamp = 0;
    bool present = false;
  };

  int CellOf(float v) const;
  uint32_t Bucket(int cx, int cz) const;
  void Link(Item& item, int id);
  void Unlink(Item& item);
  void Rehash(size_t buckets);
  uint32_t NextStamp();
  static bool RayEntersBox(const Ray& ray, const Bounds& b, float maxDistance);

  float cellSize_;
  float inverse_;
  std::vector<Item> items_;
  std::vector<Node> nodes_;
  int freeNode_ = -1;
  size_t usedNodes_ = 0;
  std::vector<int> buckets_;
  std::vector<int> big_;
  size_t count_ = 0;
  uint32_t stamp_ = 0;
  // Cells ever used, which bound the walk of a long ray.
  int minCx_ = 0, maxCx_ = -1, minCz_ = 0, maxCz_ = -1;
};

template <class F>
void BroadphaseGrid::Query(const Bounds& bounds, F&& visit) {
  uint32_t stamp = NextStamp();
  for (int id : big_) {
    Item& item = items_[id];
    item.stamp = stamp;
    if (item.bounds.Intersects(bounds)) visit(id);
  }
  Vector3 mn = bounds.Min(), mx = bounds.Max();
  int x0 = CellOf(mn.x), x1 = CellOf(mx.x), z0 = CellOf(mn.z), z1 = CellOf(mx.z);
  x0 = x0 > minCx_ ? x0 : minCx_;
  x1 = x1 < maxCx_ ? x1 : maxCx_;
  z0 = z0 > minCz_ ? z0 : minCz_;
  z1 = z1 < maxCz_ ? z1 : maxCz_;
  if (x0 > x1 || z0 > z1) return;
  // A query wider than the items it could meet is cheaper as a plain scan.
  if (static_cast<double>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<double>(usedNodes_) + 16) {
    for (size_t id = 0; id < items_.size(); ++id) {
      Item& item = items_[id];
      if (!item.present || item.stamp == stamp) continue;
      item.stamp = stamp;
      if (item.bounds.Intersects(bounds)) visit(static_cast<int>(id));
    }
    return;
  }
  for (int cx = x0; cx <= x1; ++cx) {
    for (int cz = z0; cz <= z1; ++cz) {
      for (int n = buckets_[Bucket(cx, cz)]; n >= 0; n = nodes_[n].next) {
        const Node& node = nodes_[n];
        if (node.cx != cx || node.cz != cz) continue;
        if (node.min.x > mx.x || node.max.x < mn.x || node.min.y > mx.y || node.max.y < mn.y ||
            node.min.z > mx.z || node.max.z < mn.z)
          continue;
        Item& item = items_[node.id];
        if (item.stamp == stamp) continue;
        item.stamp = stamp;
        visit(node.id);
      }
    }
  }
}

template <class F>
void BroadphaseGrid::QueryRay(const Ray& ray, float maxDistance, F&& visit) {
  uint32_t stamp = NextStamp();
  for (int id : big_) {
    Item& item = items_[id];
    item.stamp = stamp;
    if (RayEntersBox(ray, item.bounds, maxDistance)) maxDistance = visit(id);
  }
  if (minCx_ > maxCx_) return;
  // Clip the ray to the columns of cells ever used.
  float lo[2] = {minCx_ * cellSize_, minCz_ * cellSize_};
  float hi[2] = {(maxCx_ + 1) * cellSize_, (maxCz_ + 1) * cellSize_};
  float o[2] = {ray.origin.x, ray.origin.z}, d[2] = {ray.direction.x, ray.direction.z};
  float t0 = 0, t1 = maxDistance;
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (!(o[k] >= lo[k] && o[k] <= hi[k])) return;
      continue;
    }
    float a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = a > t0 ? a : t0;
    t1 = b < t1 ? b : t1;
  }
  if (!(t0 <= t1)) return;
  Vector3 start = ray.GetPoint(t0);
  int cx = CellOf(start.x), cz = CellOf(start.z);
  int step[2] = {d[0] > 0 ? 1 : -1, d[1] > 0 ? 1 : -1};
  float next[2], delta[2];
  int cell[2] = {cx, cz};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      next[k] = delta[k] = 3.4e38f;
      continue;
    }
    float boundary = (cell[k] + (step[k] > 0 ? 1 : 0)) * cellSize_;
    next[k] = (boundary - o[k]) / d[k];
    delta[k] = cellSize_ / (d[k] > 0 ? d[k] : -d[k]);
  }
  float t = t0;
  long budget = static_cast<long>(maxCx_ - minCx_ + 1) + (maxCz_ - minCz_ + 1) + 4;
  while (t <= maxDistance && t <= t1 && budget-- > 0) {
    for (int n = buckets_[Bucket(cell[0], cell[1])]; n >= 0; n = nodes_[n].next) {
      const Node& node = nodes_[n];
      if (node.cx != cell[0] || node.cz != cell[1]) continue;
      Item& item = items_[node.id];
      if (item.stamp == stamp) continue;
      item.stamp = stamp;
      if (RayEntersBox(ray, item.bounds, maxDistance)) maxDistance = visit(node.id);
    }
    int k = next[0] < next[1] ? 0 : 1;
    t = next[k];
    next[k] += delta[k];
    cell[k] += step[k];
  }
}

}  // namespace Engine
