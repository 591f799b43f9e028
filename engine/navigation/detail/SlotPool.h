#pragma once
// Generation-checked slots for the navigation world's agents and obstacles. Free slots keep
// their values (so buffers sized once stay warm) until DropFreeValues; values never move, so a
// raw pointer to one stays valid while its slot is held.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/navigation/NavHandle.h"

namespace Engine::NavDetail {

template <class T, class Handle>
class SlotPool {
 public:
  // A free slot, or a new one. `onCreate(T&)` runs on a value that was just constructed.
  template <class F>
  Handle Acquire(F&& onCreate) {
    uint32_t index;
    if (free_.empty()) {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({nullptr, 1, false});
    } else {
      index = free_.back();
      free_.pop_back();
    }
    Slot& s = slots_[index];
    if (!s.value) {
      s.value = std::make_unique<T>();
      onCreate(*s.value);
    }
    s.used = true;
    ++live_;
    return {index, s.generation};
  }
  Handle Acquire() {
    return Acquire([](T&) {});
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

  // Makes room for `count` live slots, values constructed, so that acquiring them allocates
  // nothing.
  template <class F>
  void Reserve(size_t count, F&& onCreate) {
    slots_.reserve(count);
    free_.reserve(count);
    while (slots_.size() < count) {
      free_.push_back(static_cast<uint32_t>(slots_.size()));
      slots_.push_back({nullptr, 1, false});
    }
    for (Slot& s : slots_) {
      if (s.used || s.value) continue;
      s.value = std::make_unique<T>();
      onCreate(*s.value);
    }
  }
  void Reserve(size_t count) {
    Reserve(count, [](T&) {});
  }

  // Frees the values of unused slots (their generations stay, so old handles stay dead).
  void DropFreeValues() {
    for (Slot& s : slots_)
      if (!s.used) s.value.reset();
  }

  size_t LiveCount() const { return live_; }
  size_t Capacity() const { return slots_.size(); }

  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].used) f(Handle{static_cast<uint32_t>(i), slots_[i].generation}, *slots_[i].value);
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
