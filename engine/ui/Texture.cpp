/*
 * Stores a bitmap's pixels and gathers edits into one band of changed rows until the uploader
 * takes it. A new texture starts with all its rows marked.
 */
#include "engine/ui/Texture.h"

#include <algorithm>
#include <atomic>

namespace Engine::UI {

namespace {
uint32_t NextTextureId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(int width, int height, PixelFormat format)
    : id_(NextTextureId()), changedEnd_(height), width_(width), height_(height), format_(format) {
  pixels_.assign(
      static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(BytesPerPixel()), 0);
}

void Texture::TouchRows(int first, int count) {
  ++version_;
  first = std::clamp(first, 0, height_);
  const int end = std::clamp(first + std::max(count, 0), first, height_);
  if (end <= first) return;
  // An empty band is replaced, otherwise it grows to span both: rows 2 to 4 and then 10 to 12
  // leave 2 to 12.
  if (changedEnd_ <= changedFirst_) {
    changedFirst_ = first;
    changedEnd_ = end;
  } else {
    changedFirst_ = std::min(changedFirst_, first);
    changedEnd_ = std::max(changedEnd_, end);
  }
}

bool Texture::TakeChangedRows(int& first, int& end) const {
  first = changedFirst_;
  end = changedEnd_;
  changedFirst_ = changedEnd_ = 0;
  return end > first;
}

}  // namespace Engine::UI
