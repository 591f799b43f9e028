#pragma once
// A CPU-side bitmap the GPU renderer uploads: sprites (RGBA) and glyph atlas pages (alpha).
// Each texture has an id unique in the process and a version that grows with every change,
// so the renderer uploads a texture again only when its version moved. Pixel rows run from
// the top of the image down; texture coordinates have u to the right and v down, (0, 0)
// being the top-left corner of the first row.
#include <cstdint>
#include <vector>

namespace Engine::UI {

enum class PixelFormat { Rgba8, Alpha8 };

class Texture {
 public:
  Texture(int width, int height, PixelFormat format);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // 0 is never used: the draw list means a plain white texture by it.
  uint32_t Id() const { return id_; }
  uint32_t Version() const { return version_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == PixelFormat::Rgba8 ? 4 : 1; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  // Writing pixels: call Touch() once done so the renderer sees the change.
  std::vector<uint8_t>& MutablePixels() { return pixels_; }
  void Touch() { ++version_; }

 private:
  uint32_t id_;
  uint32_t version_ = 1;
  int width_, height_;
  PixelFormat format_;
  std::vector<uint8_t> pixels_;
};

}  // namespace Engine::UI
