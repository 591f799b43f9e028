#pragma once
// The interface's and the world's textures on the GPU, by texture id: uploaded when first
// drawn and again whenever their version moves, then only the rows the texture reports as
// changed; dropped once unused for a while (sprites of an unloaded scene). Alpha-only
// textures are sampled as white with that alpha.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Engine::UI {
class Texture;
}

namespace Engine::Gl {

class GlTextures {
 public:
  GlTextures();
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The GPU texture for `texture` (null: plain white), uploaded if it is new or changed.
  unsigned Get(const UI::Texture* texture, long long frame);
  // The GPU texture already uploaded for a texture id (0: plain white); white if unknown.
  unsigned Find(uint32_t textureId, long long frame);
  // Drops textures not drawn for `unusedFrames` frames.
  void Evict(long long frame, long long unusedFrames);
  size_t Count() const { return entries_.size(); }
  uint64_t Uploads() const { return uploads_; }
  uint64_t UploadedBytes() const { return uploadedBytes_; }

 private:
  struct Entry {
    unsigned name = 0;
    uint32_t version = 0;
    long long lastUsed = 0;
    int width = 0, height = 0;
  };
  void Upload(const UI::Texture& texture, Entry& entry);
  void UploadRows(const UI::Texture& texture, int first, int end);

  unsigned white_ = 0;
  std::unordered_map<uint32_t, Entry> entries_;
  uint64_t uploads_ = 0;
  uint64_t uploadedBytes_ = 0;
};

}  // namespace Engine::Gl
