#pragma once
// Routines are C++20 coroutines returning Task<T>. A routine started on a component (its host)
// runs at once up to its first wait, then the engine resumes it once per frame when what it
// waits on is satisfied. A routine may co_await another Task, which runs as part of it; all
// of them die with the host when it is disabled or destroyed (see RoutineLifetime for the
// routines that outlive a disable). Frames are pooled (FramePool.h).
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/routines/FramePool.h"

namespace Engine {

struct RoutineState;

// Something a suspended routine waits on; asked once per frame in the routines phase.
class Waiter {
 public:
  virtual bool Ready() = 0;

 protected:
  ~Waiter() = default;
};

class PromiseBase {
 public:
  // Frames come from the frame pool: a short routine started every frame allocates nothing.
  static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }

  RoutineState* root = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;

  void unhandled_exception() { exception = std::current_exception(); }
};

// Parks the routine on `waiter`; resumed by the scheduler when it is ready.
void SuspendRoutine(RoutineState* root, Waiter* waiter, std::coroutine_handle<> resumePoint);
// Marks the root routine finished (called when its outermost task returns).
void FinishRoutine(RoutineState* root);

template <class T>
class Task;

namespace detail {

struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    PromiseBase& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.root) FinishRoutine(p.root);
    return std::noop_coroutine();
  }
  void await_resume() noexcept {}
};

template <class T>
struct TaskPromise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return handle_ && handle_.done(); }
  Handle GetHandle() const { return handle_; }

  // Awaiting a task from inside another: the child runs as part of the parent's routine.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().root = parent.promise().root;
    handle_.promise().continuation = parent;
    return handle_;
  }
  T await_resume() {
    CORVANS_ASSERT(handle_, "awaited an empty task");
    if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// Base for leaf awaitables: parks the current routine on this waiter.
template <class Self>
class WaitAwaitable : public Waiter {
 public:
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    CORVANS_ASSERT(h.promise().root != nullptr, "a wait was awaited outside a routine");
    static_cast<Self*>(this)->OnSuspend();
    SuspendRoutine(h.promise().root, this, h);
  }
  void await_resume() {}
  void OnSuspend() {}
};

}  // namespace Engine
