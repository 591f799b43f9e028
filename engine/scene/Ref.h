#pragma once
// A weak reference to a scene object or component: reads as null once its target is destroyed
// (or marked for destruction). Hold these across frames instead of raw pointers.
#include <cstddef>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/scene/Object.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->Handle() : ObjectHandle{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : handle_(other.Handle()) {}

  T* Get() const {
    Object* o = ObjectTable::Resolve(handle_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    CORVANS_ASSERT(p != nullptr, "dereferenced a null or destroyed Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  ObjectHandle Handle() const { return handle_; }
  void Reset() { handle_ = {}; }
  // True when both refer to the same slot generation (or both were never set).
  bool SameTarget(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  ObjectHandle handle_;
};

// Ref<Base> to Ref<Derived>, null when the target is not a Derived.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& r) {
  return Ref<To>(dynamic_cast<To*>(r.Get()));
}

}  // namespace Engine
