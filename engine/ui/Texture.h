#pragma once
// A CPU-side bitmap the GPU renderer uploads: sprites (RGBA) and glyph atlas pages (alpha).
// Each texture has an id unique in the process and a version that grows with every change,
// so the renderer uploads a texture again only when its version moved, and only the rows that
// changed when the writer said which (an atlas page gaining a glyph). Pixel rows run from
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

  // Writing pixels: call Touch() once done so the renderer sees the change, or TouchRows()
  // when only a band of rows changed.
  std::vector<uint8_t>& MutablePixels() { return pixels_; }
  void Touch() { TouchRows(0, height_); }
  void TouchRows(int first, int count);

  // For the one uploader (the GPU renderer): the rows [first, end) changed since it last took
  // them. False when nothing changed since.
  bool TakeChangedRows(int& first, int& end) const;

 private:
  uint32_t id_;
  uint32_t version_ = 1;
  mutable int changedFirst_ = 0, changedEnd_ = 0;
  int width_, height_;
  PixelFormat format_;
  std::vector<uint8_t> pixels_;
};

}  // namespace Engine::UI
