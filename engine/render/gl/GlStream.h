#pragma once
// A GPU buffer refilled every frame from memory, that sends only what changed: it keeps a copy
// of what the GPU holds and uploads the span of bytes between the first and the last that
// differ (nothing when none do). It grows by doubling, so it settles at the scene's size and
// then allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Gl {

class GlStream {
 public:
  // `target`: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
  explicit GlStream(unsigned target);
  ~GlStream();
  GlStream(const GlStream&) = delete;
  GlStream& operator=(const GlStream&) = delete;

  unsigned Name() const { return buffer_; }
  // Binds the buffer and makes its first `bytes` equal `data`.
  void Update(const void* data, size_t bytes);
  // Bytes sent to the GPU since the start.
  uint64_t UploadedBytes() const { return uploaded_; }

 private:
  unsigned target_;
  unsigned buffer_ = 0;
  size_t capacity_ = 0;
  uint64_t uploaded_ = 0;
  std::vector<uint8_t> shadow_;  // what the GPU holds, up to the last update's size
};

}  // namespace Engine::Gl
