#pragma once
// Storage for coroutine frames. Frames come in a few size classes; a freed frame goes on its
// class's free list on the main thread and is handed out again by the next start, so starting
// a short routine allocates nothing once the pool has warmed up. Frames larger than the
// biggest class, and frames made or freed on other threads, use the global heap. Under
// AddressSanitizer a frame on a free list is poisoned, so a use after free is still reported.
#include <cstddef>

namespace Engine {

class FramePool {
 public:
  static constexpr size_t kLargestClass = 1024;

  static void* Allocate(size_t size);
  static void Free(void* frame, size_t size) noexcept;
  // Frames waiting on the free lists (tests and benchmarks).
  static size_t FreeCount();
};

}  // namespace Engine
