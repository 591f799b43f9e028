#pragma once
// Generation-checked slots for the navigation world's agents and obstacles. Slots are reused
// (their values too, so buffers sized once stay warm) and never move: a raw pointer to a value
// stays valid while its slot is held.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/navigation/NavHandle.h"

namespace Engine::NavDetail {

template <class T, class Handle>
class SlotPool {
 public:
  // A free slot, or a new one; `fresh` tells whether the value was just constructed.
  Handle Acquire(bool* fresh = nullptr) {
    uint32_t index;
    bool created = free_.empty();
    if (created) {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({std::make_unique<T>(), 1, false});
    } else {
      index = free_.back();
      free_.pop_back();
    }
    slots_[index].used = true;
    ++live_;
    if (fresh) *fresh = created;
    return {index, slots_[index].generation};
  }

  void Release(Handle h) {
    if (!Valid(h)) return;
    Slot& s = slots_[h.index];
    s.used = false;
    if (++s.generation == 0) s.generation = 1;  // wrap past the null generation
    free_.push_back(h.index);
    --live_;
  }

  bool Valid(Handle h) const {
    return !h.IsNull() && h.index < slots_.size() && slots_[h.index].used &&
           slots_[h.index].generation == h.generation;
  }
  T* Get(Handle h) const { return Valid(h) ? slots_[h.index].value.get() : nullptr; }

  // Grows the slot and free lists so that `count` live slots need no further allocation.
  void Reserve(size_t count) {
    slots_.reserve(count);
    free_.reserve(count);
    while (slots_.size() < count) {
      free_.push_back(static_cast<uint32_t>(slots_.size()));
      slots_.push_back({std::make_unique<T>(), 1, false});
    }
  }

  size_t LiveCount() const { return live_; }
  size_t Capacity() const { return slots_.size(); }
  Handle HandleAt(size_t i) const { return {static_cast<uint32_t>(i), slots_[i].generation}; }
  bool UsedAt(size_t i) const { return slots_[i].used; }
  T& At(size_t i) const { return *slots_[i].value; }

  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].used) f(HandleAt(i), *slots_[i].value);
  }

 private:
  struct Slot {
    std::unique_ptr<T> value;
    uint32_t generation;
    bool used;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace Engine::NavDetail
