#pragma once
// A one-shot result that a routine can await: dialogs create one, await GetResult(), and
// their buttons Complete() it. The awaiting routine looks again once per frame.
#include <utility>

#include "engine/routines/Awaiters.h"
#include "engine/routines/Task.h"

namespace Plovex::Helpers {

template <class T>
class AsyncResult {
 public:
  bool IsReady = false;
  T result{};

  void Complete(T value) {
    result = std::move(value);
    IsReady = true;
  }
  // Must be awaited while this object is alive.
  Engine::Task<T> GetResult() {
    while (!IsReady) co_await Engine::NextFrame();
    co_return result;
  }
};

}  // namespace Plovex::Helpers
