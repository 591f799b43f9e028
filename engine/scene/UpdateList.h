#pragma once
// The components the frame loop calls in one phase, grouped by execution order. Removal
// leaves a hole that is compacted at the end of the frame, so a phase can run while its
// list changes: components added during the phase wait for the next frame.
#include <cstddef>
#include <map>
#include <vector>

namespace Engine {

class Component;

class UpdateList {
 public:
  explicit UpdateList(int Component::*slot) : slot_(slot) {}

  void Add(Component* c, int order);
  void Remove(Component* c, int order);
  size_t Count() const { return count_; }

  template <class F>
  void ForEach(F&& f) {
    ++iterating_;
    for (auto& [order, items] : buckets_) {
      size_t n = items.size();
      for (size_t i = 0; i < n; ++i)
        if (Component* c = items[i]) f(c);
    }
    --iterating_;
  }
  // Closes the holes left by removals; only between phases.
  void Compact();

 private:
  int Component::*slot_;
  std::map<int, std::vector<Component*>> buckets_;
  size_t count_ = 0;
  size_t holes_ = 0;
  int iterating_ = 0;
};

}  // namespace Engine
