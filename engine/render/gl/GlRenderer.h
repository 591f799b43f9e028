#pragma once
// Draws the frame on the GPU (OpenGL ES 3.0), in the render phase after the interface built
// its draw list: the scene through the orthographic main camera (the render queue's meshes,
// then sprites, texts and particles), then the interface's draw list on top, one draw per
// command with its clip as scissor. Made by the windowed runner after EngineSystems, with the
// window's GL context current; destroyed before the window and EngineSystems.
//
// Per frame it allocates nothing once its buffers have grown: the queue and the vertex
// buffers are reused, textures are uploaded only when their version moves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/scene/FrameSystem.h"

namespace Engine {

class Runtime;
namespace UI {
class DrawList;
}

namespace Gl {

class GlMeshes;
class GlProgram;
class GlTextures;

class GlRenderer final : public FrameSystem {
 public:
  // Null, with the reason in `error`, when the shaders do not build on this GPU.
  static std::unique_ptr<GlRenderer> Create(Runtime& runtime, std::string& error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void OnFrame(FramePhase phase) override;
  // Draws the current state again (the last frame, when called between frames).
  void Draw();
  // Nothing is drawn while the window is minimised.
  void SetVisible(bool visible) { visible_ = visible; }

  // The pixels of the drawn frame, top row first, RGBA8 and opaque.
  void ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

  const RenderQueue& Queue() const { return queue_; }
  int DrawCalls() const { return drawCalls_; }
  uint64_t TextureUploads() const;

 private:
  explicit GlRenderer(Runtime& runtime);
  bool Init(std::string& error);
  void DrawMeshes(std::span<const MeshDraw> draws, bool blended);
  void DrawQuads(long long frame);
  void DrawInterface(const UI::DrawList& list, long long frame);
  void EnsureQuadIndices(size_t quads);

  Runtime& runtime_;
  RenderQueue queue_;
  std::unique_ptr<GlMeshes> meshes_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<GlProgram> meshProgram_, quadProgram_;
  struct MeshUniforms {
    int viewProjection, model, scale, stretch, color, emission, lightDirection, lightColor, ambient, lit;
  } mu_{};
  int quadTransform_ = -1, quadTexture_ = -1;
  unsigned quadVao_ = 0, quadVertices_ = 0, quadIndices_ = 0;
  size_t quadVertexCapacity_ = 0, quadIndexCapacity_ = 0;
  unsigned uiVao_ = 0, uiVertices_ = 0, uiIndices_ = 0;
  size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;
  std::vector<uint32_t> quadIndexScratch_;
  bool visible_ = true;
  bool reportedError_ = false;
  int drawCalls_ = 0;
};

}  // namespace Gl
}  // namespace Engine
