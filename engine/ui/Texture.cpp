#include "engine/ui/Texture.h"

#include <atomic>

namespace Engine::UI {

namespace {
uint32_t NextTextureId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(int width, int height, PixelFormat format)
    : id_(NextTextureId()), width_(width), height_(height), format_(format) {
  pixels_.assign(
      static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(BytesPerPixel()), 0);
}

}  // namespace Engine::UI
