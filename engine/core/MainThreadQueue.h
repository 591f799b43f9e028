#pragma once
// Work finished on other threads continues on the main thread: post it here, and the frame
// loop runs it at the start of the next frame, in posting order.
#include <functional>

namespace Engine {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> action);
  // Runs everything posted so far (main thread only). Returns how many actions ran.
  static size_t Drain();
  static size_t Pending();
  // Drops everything posted and not yet run (engine shutdown).
  static void Clear();
  static void SetMainThread();
  static bool IsMainThread();
};

}  // namespace Engine
