/*
 * Backs Detour's tile cache with one reusable scratch buffer, a plain copy in place of
 * compression, and flags for finished polygons. The allocator hands out slices by advancing an
 * offset and takes them all back at reset, keeping the highest demand seen. A request that does
 * not fit returns null and is remembered, so GrowIfExhausted can tell its caller that the build
 * needs another try. Both growing calls replace the buffer, so no slice may still be in use when
 * they run.
 */
#include "engine/navigation/detail/TileCacheSupport.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cstring>

namespace Engine::NavDetail {

namespace {
// Detour's layers hold shorts and ints: keep every block aligned for them.
constexpr size_t kAlign = 16;
// Rounds up to a multiple of 16: 1 and 16 both give 16, 17 gives 32, and 0 stays 0.
size_t RoundUp(size_t n) {
  return (n + kAlign - 1) / kAlign * kAlign;
}
}  // namespace

TileScratchAllocator::TileScratchAllocator(size_t capacity)
    : buffer_(static_cast<unsigned char*>(dtAlloc(RoundUp(capacity), DT_ALLOC_PERM))),
      capacity_(RoundUp(capacity)) {}

TileScratchAllocator::~TileScratchAllocator() {
  dtFree(buffer_);
}

void TileScratchAllocator::reset() {
  // The peak must be taken before the offset is cleared, since the growing calls size the buffer
  // from it.
  high_ = std::max(high_, top_);
  top_ = 0;
}

void* TileScratchAllocator::alloc(const size_t size) {
  size_t need = RoundUp(size);
  if (buffer_ == nullptr || top_ + need > capacity_) {
    exhausted_ = true;
    // The failed request counts toward the peak although top_ stays put: with 96 bytes used, a
    // request for 64 records 160.
    high_ = std::max(high_, top_ + need);
    return nullptr;
  }
  void* p = buffer_ + top_;
  top_ += need;
  return p;
}

bool TileScratchAllocator::GrowIfExhausted() {
  if (!exhausted_) return false;
  exhausted_ = false;
  dtFree(buffer_);
  // A peak of 160 in a 128-byte buffer gives 320; a lower peak still doubles the old capacity.
  capacity_ = RoundUp(std::max(high_, capacity_) * 2);
  buffer_ = static_cast<unsigned char*>(dtAlloc(capacity_, DT_ALLOC_PERM));
  top_ = 0;
  return true;
}

void TileScratchAllocator::EnsureHeadroom() {
  // top_ is included because the last tile built may not have been followed by a reset.
  size_t want = RoundUp(std::max(high_, top_) * 2);
  if (capacity_ >= want) return;
  dtFree(buffer_);
  capacity_ = want;
  buffer_ = static_cast<unsigned char*>(dtAlloc(capacity_, DT_ALLOC_PERM));
  top_ = 0;
}

dtStatus RawLayerCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                      unsigned char* compressed, const int maxCompressedSize,
                                      int* compressedSize) {
  // Checked before the copy, so a failure writes neither the output nor its size.
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus RawLayerCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void WalkableMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                  unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i)
    polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
}

}  // namespace Engine::NavDetail
