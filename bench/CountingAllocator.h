#pragma once
// Counts the heap allocations of the benchmark's main thread, for "allocs/frame" counters:
// the global operator new and delete replaced. Each benchmark is one program of one source
// file: include this in that file only.
#include <cstdint>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline thread_local uint64_t allocations = 0;
}

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++BenchSupport::allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  ++BenchSupport::allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
