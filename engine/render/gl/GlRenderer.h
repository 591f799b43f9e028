#pragma once
// Draws the frame on the GPU (OpenGL ES 3.0), in the render phase after the interface built
// its draw list: the scene through the orthographic main camera, then the interface's draw
// list on top. Made by the windowed runner after EngineSystems, with the window's GL context
// current; destroyed before the window and EngineSystems.
//
// A frame, in order, with few state changes:
//  1. the camera's background (the sky) is the clear colour: nothing is drawn for it;
//  2. opaque meshes, one instanced draw per batch of the render queue (a shape, nearest group
//     first, front to back inside it), back faces of closed shapes culled;
//  3. see-through meshes back to front, then the world's sprites, texts and particles, one
//     draw per run of quads on one texture (the interface atlas holds nearly all of them);
//  4. at a render scale below 1 the scene so far was drawn into a smaller image, which is now
//     stretched over the window;
//  5. the overlay lines (the debug layer's, while it is shown), over the scene, in one draw;
//  6. the interface at the window's full resolution: one draw per run of commands that share
//     a texture and a clip.
// Meshes are lit once per face in the vertex stage; pixels only write a colour. No multisampling.
//
// What goes to the GPU per frame is only what changed: the instance, quad and interface
// buffers upload the span of bytes that differs from the last frame, and textures go up again
// (the changed rows only, when the texture says which) when their version moves. Once its
// buffers have grown a frame allocates nothing.
#include <cstdint>
#include <memory>
#include <span>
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
class GlStream;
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
  // The scene's share of the window's resolution along each axis, in [0.25, 1]; the
  // interface is always drawn at full resolution. 1 by default.
  void SetRenderScale(float scale);
  float RenderScale() const { return renderScale_; }

  // Waits until the GPU has drawn everything sent so far (benchmarks).
  void Finish() const;
  // The pixels of the drawn frame, top row first, RGBA8 and opaque.
  void ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

  const RenderQueue& Queue() const { return queue_; }
  int DrawCalls() const { return drawCalls_; }
  uint64_t TextureUploads() const;
  // Bytes of vertex, instance and index data sent since the start.
  uint64_t BufferBytesUploaded() const;

 private:
  explicit GlRenderer(Runtime& runtime);
  bool Init(std::string& error);
  bool BeginScene(int width, int height);
  void EndScene(int width, int height);
  void DrawMeshes();
  void DrawQuads(long long frame);
  void DrawInterface(const UI::DrawList& list, long long frame);
  void DrawOverlayLines();
  void EnsureQuadIndices(size_t quads);
  void SetCulling(bool cull, bool mirrored);
  void SetBlending(bool blend);

  Runtime& runtime_;
  RenderQueue queue_;
  std::unique_ptr<GlMeshes> meshes_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<GlProgram> meshProgram_, quadProgram_;
  std::unique_ptr<GlStream> instances_, quadVertices_, uiVertices_, uiIndices_, debugVertices_;
  struct MeshUniforms {
    int viewProjection, eye, lightDirection, lightColor, ambient;
  } mu_{};
  int quadTransform_ = -1, quadTexture_ = -1;
  unsigned quadVao_ = 0, quadIndices_ = 0, uiVao_ = 0, debugVao_ = 0;
  std::vector<QuadVertex> debugScratch_;
  size_t quadIndexCapacity_ = 0;
  std::vector<uint32_t> quadIndexScratch_;
  // The smaller image the scene is drawn into at a render scale below 1.
  unsigned sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  float renderScale_ = 1;
  // GL state as last set, so that unchanged state is not set again.
  int cull_ = -1, frontFace_ = -1, blend_ = -1;
  bool visible_ = true;
  bool reportedError_ = false;
  int drawCalls_ = 0;
};

}  // namespace Gl
}  // namespace Engine
