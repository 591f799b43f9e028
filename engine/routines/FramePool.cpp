#include "engine/routines/FramePool.h"

#include <new>
#include <vector>

#include "engine/core/MainThreadQueue.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CORVANS_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CORVANS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CORVANS_POISON(p, n) ((void)(p), (void)(n))
#define CORVANS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine {

namespace {
constexpr size_t kClassSizes[] = {128, 256, 512, FramePool::kLargestClass};
constexpr size_t kClasses = sizeof(kClassSizes) / sizeof(kClassSizes[0]);

// Every pooled frame is a global-heap block of exactly its class size, so a frame may be
// handed back to the heap instead of the pool at any time (another thread, shutdown).
int ClassOf(size_t size) {
  for (size_t c = 0; c < kClasses; ++c)
    if (size <= kClassSizes[c]) return static_cast<int>(c);
  return -1;
}

struct FreeLists {
  std::vector<void*> frames[kClasses];
};
// Never destroyed: frames freed during static destruction still find their list.
FreeLists& lists() {
  static FreeLists* l = new FreeLists();
  return *l;
}
}  // namespace

void* FramePool::Allocate(size_t size) {
  int c = ClassOf(size);
  if (c < 0) return ::operator new(size);
  if (MainThreadQueue::IsMainThread()) {
    std::vector<void*>& free = lists().frames[c];
    if (!free.empty()) {
      void* frame = free.back();
      free.pop_back();
      CORVANS_UNPOISON(frame, kClassSizes[c]);
      return frame;
    }
  }
  return ::operator new(kClassSizes[c]);
}

void FramePool::Free(void* frame, size_t size) noexcept {
  if (frame == nullptr) return;
  int c = ClassOf(size);
  if (c < 0) {
    ::operator delete(frame);
    return;
  }
  if (MainThreadQueue::IsMainThread()) {
    try {
      lists().frames[c].push_back(frame);
      CORVANS_POISON(frame, kClassSizes[c]);
      return;
    } catch (const std::bad_alloc&) {
      // The list could not grow: the frame goes back to the heap.
    }
  }
  ::operator delete(frame);
}

size_t FramePool::FreeCount() {
  size_t n = 0;
  for (const auto& l : lists().frames)
    n += l.size();
  return n;
}

}  // namespace Engine
