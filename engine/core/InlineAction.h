#pragma once
// A move-only callable taking no arguments, held in fixed inline storage: making, moving and
// calling one never allocates. Deferred actions take one, so starting a timer costs no heap
// work. A callable bigger than the storage does not compile: capture less (a Ref, an id, a
// few values) and keep the rest in the component.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"

namespace Engine {

class InlineAction {
 public:
  static constexpr size_t kCapacity = 48;

  InlineAction() = default;
  template <class F, class D = std::decay_t<F>>
  requires(!std::is_same_v<D, InlineAction> && std::is_invocable_r_v<void, D&>)
      InlineAction(F&& f) {  // NOLINT: converts from any callable, as std::function does
    static_assert(sizeof(D) <= kCapacity, "the action captures too much for InlineAction");
    static_assert(alignof(D) <= alignof(std::max_align_t), "the action is over-aligned");
    static_assert(std::is_nothrow_move_constructible_v<D>, "the action must move without throwing");
    ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    ops_ = &kOps<D>;
  }
  InlineAction(InlineAction&& o) noexcept { TakeFrom(o); }
  InlineAction& operator=(InlineAction&& o) noexcept {
    if (this != &o) {
      Reset();
      TakeFrom(o);
    }
    return *this;
  }
  InlineAction(const InlineAction&) = delete;
  InlineAction& operator=(const InlineAction&) = delete;
  ~InlineAction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() {
    CORVANS_ASSERT(ops_ != nullptr, "called an empty InlineAction");
    ops_->call(storage_);
  }
  void Reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*call)(void*);
    void (*move)(void* to, void* from) noexcept;  // also destroys `from`
    void (*destroy)(void*) noexcept;
  };
  template <class D>
  static constexpr Ops kOps = {
      [](void* p) { (*static_cast<D*>(p))(); },
      [](void* to, void* from) noexcept {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* p) noexcept { static_cast<D*>(p)->~D(); },
  };

  void TakeFrom(InlineAction& o) noexcept {
    if (o.ops_) o.ops_->move(storage_, o.storage_);
    ops_ = std::exchange(o.ops_, nullptr);
  }

  alignas(std::max_align_t) unsigned char storage_[kCapacity];
  const Ops* ops_ = nullptr;
};

}  // namespace Engine
