#pragma once
// The pieces DetourTileCache asks its user for: a scratch allocator for tile rebuilds, a
// (non-)compressor for the stored layers, and the step that marks built polygons walkable.
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstddef>

namespace Engine::NavDetail {

// Polygon flags of the baked mesh; the query filter includes exactly these.
inline constexpr unsigned short kWalkFlag = 0x01;

// Bump allocation from one buffer, reset before every tile build, so rebuilding a tile at run
// time takes no memory from the heap. The bake grows it to fit its largest tile (with room for
// the contours a carve adds).
class TileScratchAllocator final : public dtTileCacheAlloc {
 public:
  explicit TileScratchAllocator(size_t capacity);
  ~TileScratchAllocator() override;
  TileScratchAllocator(const TileScratchAllocator&) = delete;
  TileScratchAllocator& operator=(const TileScratchAllocator&) = delete;

  void reset() override;
  void* alloc(const size_t size) override;
  void free(void* /*ptr*/) override {}

  // True when an allocation failed since the last call; the buffer is then regrown to twice
  // the largest demand seen.
  bool GrowIfExhausted();
  // After the bake: twice the largest tile's demand, so that carving (which adds contours)
  // does not run out.
  void EnsureHeadroom();
  size_t Capacity() const { return capacity_; }

 private:
  unsigned char* buffer_ = nullptr;
  size_t capacity_ = 0;
  size_t top_ = 0;
  size_t high_ = 0;
  bool exhausted_ = false;
};

// Layers are small and rebuilt rarely; keeping them uncompressed costs a few MB per level and
// saves the decompression on every re-carve.
class RawLayerCompressor final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

class WalkableMeshProcess final : public dtTileCacheMeshProcess {
 public:
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace Engine::NavDetail
