/*
 * Keeps one GL texture per texture id and hands out its name for drawing. Get compares versions
 * and uploads when needed, whereas Find only looks up what an earlier Get put there. Both stamp
 * the entry with the frame number, and Evict deletes by that stamp. All of it, construction and
 * destruction included, needs the GL context current.
 */
#include "engine/render/gl/GlTextures.h"

#include "engine/render/gl/GlHeaders.h"
#include "engine/ui/Texture.h"

namespace Engine::Gl {

namespace {
// Sets the texture bound at the time. GL's default minifying filter expects mipmaps; with only
// level 0 uploaded the texture would be incomplete and could not be sampled.
void SetSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

// One white pixel lets untextured quads use the same shader: multiplying by it leaves the vertex
// colour as it is.
GlTextures::GlTextures() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  SetSampling();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

GlTextures::~GlTextures() {
  for (auto& [id, e] : entries_)
    glDeleteTextures(1, &e.name);
  glDeleteTextures(1, &white_);
}

unsigned GlTextures::Get(const UI::Texture* texture, long long frame) {
  if (texture == nullptr) return white_;
  Entry& e = entries_[texture->Id()];
  e.lastUsed = frame;
  if (e.name == 0 || e.version != texture->Version()) Upload(*texture, e);
  return e.name;
}

// Does not compare versions, so a changed texture shows its old pixels until Get is called for it.
unsigned GlTextures::Find(uint32_t textureId, long long frame) {
  if (textureId == 0) return white_;
  auto it = entries_.find(textureId);
  if (it == entries_.end()) return white_;
  it->second.lastUsed = frame;
  return it->second.name;
}

void GlTextures::Upload(const UI::Texture& t, Entry& e) {
  int first = 0, end = 0;
  const bool changed = t.TakeChangedRows(first, end);
  // Same size: the existing storage is kept and only rows are replaced. A new size takes the full
  // path below, which redefines the storage under the same name.
  if (e.name != 0 && e.width == t.Width() && e.height == t.Height()) {
    glBindTexture(GL_TEXTURE_2D, e.name);
    if (changed) UploadRows(t, first, end);
    e.version = t.Version();
    ++uploads_;
    return;
  }
  if (e.name == 0) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  SetSampling();
  // Rows are tightly packed. Under GL's default alignment of 4, an Alpha8 row 5 pixels wide would
  // be read as 8 bytes and the image would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t.Format() == UI::PixelFormat::Alpha8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.Width(), t.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
    // R8 keeps the alpha in the red channel, so sampling returns (1, 1, 1, red).
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
  }
  e.version = t.Version();
  e.width = t.Width();
  e.height = t.Height();
  uploadedBytes_ += t.Pixels().size();
  ++uploads_;
}

void GlTextures::UploadRows(const UI::Texture& t, int first, int end) {
  const bool alpha = t.Format() == UI::PixelFormat::Alpha8;
  const size_t row = static_cast<size_t>(t.Width()) * static_cast<size_t>(t.BytesPerPixel());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The source pointer skips whole rows: for an RGBA texture 100 wide, rows 3 up to 5 start at
  // byte 1200 and send 800 bytes.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, t.Width(), end - first, alpha ? GL_RED : GL_RGBA,
                  GL_UNSIGNED_BYTE, t.Pixels().data() + row * static_cast<size_t>(first));
  uploadedBytes_ += row * static_cast<size_t>(end - first);
}

void GlTextures::Evict(long long frame, long long unusedFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With frame 100 and unusedFrames 60, an entry last used in frame 40 stays and one from frame
    // 39 goes.
    if (frame - it->second.lastUsed > unusedFrames) {
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine::Gl
