/*
 * Draws a frame in the runtime's Render phase: mesh batches, then quad batches, then overlay
 * lines, then the interface on top. Create registers the renderer only after Init has built its
 * shaders, buffers and vertex arrays. Draw fills the render queue from the main camera, and the
 * scene passes read their batches, view and light from it. Culling and blending go through small
 * caches that Draw resets each frame, so passes must change them through SetCulling and
 * SetBlending. At a reduced render scale the scene goes to an offscreen image, stretched to the
 * window before lines and interface are drawn at full size.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayLines.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlStream.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UISystem.h"

namespace Engine::Gl {

namespace {
// Textures of sprites and pages nobody drew for ten seconds are dropped from the GPU.
constexpr long long kEvictAfterFrames = 600;
// Faces turned away from the light keep this share of their colour; a face lit head on by a
// white light of intensity 1 shows its colour as authored.
constexpr float kAmbient = 0.4f;

void SetRgb(int location, const Color& c) {
  glUniform3f(location, c.r, c.g, c.b);
}

// Records the layout in the bound vertex array, reading from the bound array buffer, so both must
// be bound first. The position has to sit at offset 0 of the vertex. With two components, as for
// the interface, GL supplies z as 0 and w as 1, which lets one shader serve both kinds.
void SetQuadAttributes(GLint positionSize, GLsizei stride, size_t uvOffset, size_t colorOffset) {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(uvOffset));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(colorOffset));
}

// Interface commands that can go in one draw: next to each other, same texture, same clip.
bool SameDraw(const UI::DrawCommand& a, const UI::DrawCommand& b) {
  // Clip rectangles matter only when clipping is on. The index ranges must touch: a command at 12
  // with 6 indices joins one that starts at 18.
  return a.textureId == b.textureId && a.clipped == b.clipped &&
         (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
                         a.clip.height == b.clip.height)) &&
         a.firstIndex + a.indexCount == b.firstIndex;
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Runtime& runtime, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(runtime));
  if (!r->Init(error)) return nullptr;
  // Comes last, so the runtime never calls a renderer whose setup failed.
  runtime.AddSystem(FramePhase::Render, r.get());
  return r;
}

GlRenderer::GlRenderer(Runtime& runtime) : runtime_(runtime) {}

bool GlRenderer::Init(std::string& error) {
  meshProgram_ = std::make_unique<GlProgram>();
  quadProgram_ = std::make_unique<GlProgram>();
  if (!meshProgram_->Build(kMeshVertexShader, kMeshFragmentShader, error)) return false;
  if (!quadProgram_->Build(kQuadVertexShader, kQuadFragmentShader, error)) return false;
  const GlProgram& m = *meshProgram_;
  // Filled by position, so these lookups must stay in the order of the struct's members.
  mu_ = {m.Uniform("u_viewProjection"), m.Uniform("u_eye"), m.Uniform("u_lightDirection"),
         m.Uniform("u_lightColor"), m.Uniform("u_ambient")};
  quadTransform_ = quadProgram_->Uniform("u_transform");
  quadTexture_ = quadProgram_->Uniform("u_texture");
  meshes_ = std::make_unique<GlMeshes>();
  textures_ = std::make_unique<GlTextures>();
  instances_ = std::make_unique<GlStream>(GL_ARRAY_BUFFER);
  quadVertices_ = std::make_unique<GlStream>(GL_ARRAY_BUFFER);
  uiVertices_ = std::make_unique<GlStream>(GL_ARRAY_BUFFER);
  uiIndices_ = std::make_unique<GlStream>(GL_ELEMENT_ARRAY_BUFFER);
  debugVertices_ = std::make_unique<GlStream>(GL_ARRAY_BUFFER);

  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadIndices_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices_->Name());
  // The element buffer binding is stored in the bound vertex array. EnsureQuadIndices and
  // DrawQuads rely on that and bind only quadVao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  SetQuadAttributes(3, sizeof(QuadVertex), offsetof(QuadVertex, uv), offsetof(QuadVertex, color));

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_->Name());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_->Name());
  SetQuadAttributes(2, sizeof(UI::DrawVertex), offsetof(UI::DrawVertex, uv), offsetof(UI::DrawVertex, color));

  // No index buffer here: the lines are drawn straight from their vertices.
  glGenVertexArrays(1, &debugVao_);
  glBindVertexArray(debugVao_);
  glBindBuffer(GL_ARRAY_BUFFER, debugVertices_->Name());
  SetQuadAttributes(3, sizeof(QuadVertex), offsetof(QuadVertex, uv), offsetof(QuadVertex, color));
  glBindVertexArray(0);
  glDisable(GL_DITHER);

  // GL keeps an error flag until it is read, so one check covers the setup calls above.
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    char text[64];
    std::snprintf(text, sizeof text, "GL error 0x%04x while setting up", e);
    error = text;
    return false;
  }
  return true;
}

GlRenderer::~GlRenderer() {
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  // GL ignores the name 0 in these deletes, so they also work when Init stopped before creating
  // the objects.
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadIndices_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteVertexArrays(1, &debugVao_);
  if (sceneFramebuffer_ != 0) glDeleteFramebuffers(1, &sceneFramebuffer_);
  if (sceneColor_ != 0) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_ != 0) glDeleteRenderbuffers(1, &sceneDepth_);
}

uint64_t GlRenderer::TextureUploads() const {
  return textures_->Uploads();
}

uint64_t GlRenderer::BufferBytesUploaded() const {
  return instances_->UploadedBytes() + quadVertices_->UploadedBytes() + uiVertices_->UploadedBytes() +
         uiIndices_->UploadedBytes();
}

void GlRenderer::SetRenderScale(float scale) {
  // NaN would pass through a clamp, so non-finite values become full size first. Finite ones are
  // limited: 0.1 becomes 0.25.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

void GlRenderer::OnFrame(FramePhase phase) {
  if (phase == FramePhase::Render && visible_) Draw();
}

void GlRenderer::SetCulling(bool cull, bool mirrored) {
  if (cull_ != static_cast<int>(cull)) {
    cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    cull_ = cull;
  }
  // The engine's world is left-handed and its projections keep that: faces seen from outside
  // wind clockwise on screen, unless a negative scale turned them over.
  if (cull && frontFace_ != static_cast<int>(mirrored)) {
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    frontFace_ = mirrored;
  }
}

void GlRenderer::SetBlending(bool blend) {
  // Blending and depth writes switch together: blended surfaces are tested against the depth
  // buffer but leave no depth that would hide what is drawn behind them later.
  if (blend_ == static_cast<int>(blend)) return;
  blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  glDepthMask(blend ? GL_FALSE : GL_TRUE);
  blend_ = blend;
}

void GlRenderer::Draw() {
  drawCalls_ = 0;
  // -1 equals neither 0 nor 1, so the first request for each state this frame reaches GL.
  cull_ = frontFace_ = blend_ = -1;  // whoever else touched the context
  const int width = Screen::Width(), height = Screen::Height();
  const long long frame = Time::FrameCount();
  // A scissor left on would also cut off the clear and the blit to the window.
  glDisable(GL_SCISSOR_TEST);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Camera* camera = Camera::Main();
  const bool scaled = BeginScene(width, height);
  const Color background = camera ? camera->BackgroundColor : Color::Black();
  glClearColor(background.r, background.g, background.b, 1);
  SetBlending(false);  // the depth buffer is cleared only where writing it is allowed
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Without a camera the scene is just the cleared background, but the interface is still drawn.
  if (camera != nullptr) {
    const RendererRegistry* registry = RendererRegistry::Current();
    const ParticleSimulation* particles = ParticleSimulation::Current();
    queue_.Build(*camera, registry ? registry->Renderers() : std::span<Renderer* const>{},
                 particles ? particles->Systems() : std::span<ParticleSystem* const>{}, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    DrawMeshes();
    DrawQuads(frame);
    glDisable(GL_DEPTH_TEST);
  }
  // The stretch comes before lines and interface, or it would overwrite them.
  if (scaled) EndScene(width, height);
  SetCulling(false, false);
  // The lines use the queue's view, which was built this frame only if there is a camera.
  if (camera != nullptr) DrawOverlayLines();
  if (const UI::UISystem* ui = UI::UISystem::Current()) DrawInterface(ui->GetDrawList(), frame);
  glBindVertexArray(0);
  SetBlending(false);
  // The sweep runs on one frame in 60, so an unused texture can stay a little longer than the
  // limit.
  if (frame % 60 == 0) textures_->Evict(frame, kEvictAfterFrames);

  if (GLenum e = glGetError(); e != GL_NO_ERROR && !reportedError_) {
    reportedError_ = true;  // once: a broken driver would otherwise fill the log every frame
    char text[64];
    std::snprintf(text, sizeof text, "GlRenderer : GL error 0x%04x while drawing", e);
    Log::Error(text);
  }
}

// Where the scene is drawn: the window, or at a render scale below 1 a smaller image of its
// own (made again when the window's size changes). True for the smaller image.
bool GlRenderer::BeginScene(int width, int height) {
  // Rounded to whole pixels, and at least 1 so the image never has an empty side: 1281 at scale
  // 0.5 gives 641.
  const int w = std::max(1, static_cast<int>(std::lround(width * renderScale_)));
  const int h = std::max(1, static_cast<int>(std::lround(height * renderScale_)));
  // Rounding can lead back to the window's own size, as for a 1 by 1 window at 0.9; the extra
  // image would then gain nothing.
  if (renderScale_ >= 1 || (w == width && h == height)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    return false;
  }
  if (sceneFramebuffer_ == 0) {
    glGenFramebuffers(1, &sceneFramebuffer_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  // Comparing the scaled size catches a changed render scale as well as a resized window.
  if (w != sceneWidth_ || h != sceneHeight_) {
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    sceneWidth_ = w;
    sceneHeight_ = h;
  }
  glViewport(0, 0, w, h);
  return true;
}

void GlRenderer::EndScene(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied. Linear filtering is allowed for colour alone; asking for depth in the
  // same blit would be a GL error.
  glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // Points both reading and drawing back at the window, so a later ReadPixels sees the finished
  // frame.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

void GlRenderer::DrawMeshes() {
  std::span<const MeshBatch> batches = queue_.MeshBatches();
  if (batches.empty()) return;
  const std::span<const MeshInstance> instances = queue_.Instances();
  // One upload holds the instances of all batches; each batch finds its own through firstInstance.
  instances_->Update(instances.data(), instances.size_bytes());
  const RenderView& view = queue_.View();
  const RenderLight& light = queue_.Light();
  meshProgram_->Use();
  glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, view.viewProjection.m);
  // Under an orthographic camera the direction towards the eye is the same everywhere, so it is
  // sent as a direction with w 0. A perspective camera sends its position with w 1.
  if (view.orthographic)
    glUniform4f(mu_.eye, -view.forward.x, -view.forward.y, -view.forward.z, 0);
  else
    glUniform4f(mu_.eye, view.position.x, view.position.y, view.position.z, 1);
  glUniform3f(mu_.lightDirection, light.direction.x, light.direction.y, light.direction.z);
  // The light gets the share that ambient leaves, 0.6, so a face lit head on by white light sums
  // to 0.4 + 0.6 = 1.
  SetRgb(mu_.lightColor, light.color * (1 - kAmbient));
  glUniform3f(mu_.ambient, kAmbient, kAmbient, kAmbient);
  for (const MeshBatch& b : batches) {
    SetBlending(b.blended);
    SetCulling(b.cullBack, b.mirrored);
    const int vertices = meshes_->Bind(b.mesh, b.detail, instances_->Name(), b.firstInstance);
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertices, static_cast<GLsizei>(b.instanceCount));
    ++drawCalls_;
  }
}

void GlRenderer::EnsureQuadIndices(size_t quads) {
  // Needs quadVao_ bound, since the upload below goes to that array's index buffer. The indices
  // depend only on the quad's number, so they are rewritten just when capacity grows.
  if (quads <= quadIndexCapacity_) return;
  // At least doubles, so slowly rising counts do not upload every frame: 300 quads at a capacity
  // of 256 give 512.
  const size_t capacity = std::max({quads, quadIndexCapacity_ * 2, size_t{256}});
  quadIndexScratch_.resize(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    const uint32_t v = static_cast<uint32_t>(q * 4);
    // Two triangles sharing the edge from v + 1 to v + 2: quad 2 uses 8, 9, 10 and 10, 9, 11. The
    // four vertices of a quad must be queued in that order.
    const uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
    std::memcpy(&quadIndexScratch_[q * 6], quad, sizeof quad);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndexScratch_.size() * sizeof(uint32_t)),
               quadIndexScratch_.data(), GL_STATIC_DRAW);
  quadIndexCapacity_ = capacity;
}

void GlRenderer::DrawQuads(long long frame) {
  if (queue_.QuadCount() == 0) return;
  glBindVertexArray(quadVao_);
  quadVertices_->Update(queue_.QuadVertices().data(), queue_.QuadVertices().size_bytes());
  EnsureQuadIndices(queue_.QuadCount());
  quadProgram_->Use();
  glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, queue_.View().viewProjection.m);
  glUniform1i(quadTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // Depth-tested against the scene, but see-through among themselves, from both sides.
  SetBlending(true);
  SetCulling(false, false);
  unsigned bound = 0;
  for (const QuadBatch& b : queue_.QuadBatches()) {
    const unsigned texture = textures_->Get(b.texture, frame);
    if (texture != bound) glBindTexture(GL_TEXTURE_2D, bound = texture);
    // The last argument is a byte offset into the indices: first quad 10 starts at 10 * 6 * 4 =
    // 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t{b.firstQuad} * 6 * sizeof(uint32_t)));
    ++drawCalls_;
  }
}

void GlRenderer::DrawInterface(const UI::DrawList& list, long long frame) {
  const std::vector<UI::DrawCommand>& commands = list.Commands();
  if (commands.empty()) return;
  // Commands carry only texture ids, so every texture of the list goes through Get before the loop
  // looks ids up with Find.
  for (const UI::Texture* t : list.Textures())
    textures_->Get(t, frame);
  glBindVertexArray(uiVao_);
  uiVertices_->Update(list.Vertices().data(), list.Vertices().size() * sizeof(UI::DrawVertex));
  uiIndices_->Update(list.Indices().data(), list.Indices().size() * sizeof(uint32_t));
  quadProgram_->Use();
  // Screen pixels from the bottom left, for the size the list was laid out at.
  const float w = static_cast<float>(std::max(list.ScreenWidth(), 1));
  const float h = static_cast<float>(std::max(list.ScreenHeight(), 1));
  // Moves the origin from the centre to the bottom left, then scales by the half size: at width
  // 800, x 0 becomes -400 and lands on -1, and x 800 lands on 1.
  const Matrix4x4 pixels =
      Matrix4x4::Orthographic(w * 0.5f, h * 0.5f, -1, 1) * Matrix4x4::Translate({-w * 0.5f, -h * 0.5f, 0});
  glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, pixels.m);
  glUniform1i(quadTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  SetBlending(true);
  unsigned bound = 0;
  // Matches the real state, since Draw turned the scissor off at its start.
  bool scissor = false;
  for (size_t i = 0; i < commands.size();) {
    const UI::DrawCommand& c = commands[i];
    uint32_t indexCount = c.indexCount;
    size_t next = i + 1;
    // Each command is compared with the one just before it, so whole runs merge: 0 to 6, 6 to 12
    // and 12 to 18 become one draw of 18 indices. Only neighbours join, which keeps the painting
    // order.
    for (; next < commands.size() && SameDraw(commands[next - 1], commands[next]); ++next)
      indexCount += commands[next].indexCount;
    if (c.clipped != scissor) {
      c.clipped ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
      scissor = c.clipped;
    }
    if (c.clipped) {
      // Rounds outwards so partly covered pixels stay visible: a clip from 10.4 to 15.6 starts at
      // 10 and is ceil(5.6) = 6 pixels wide, ending at 16.
      const float x0 = std::floor(c.clip.x), y0 = std::floor(c.clip.y);
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
                static_cast<GLsizei>(std::ceil(c.clip.XMax() - x0)),
                static_cast<GLsizei>(std::ceil(c.clip.YMax() - y0)));
    }
    const unsigned texture = textures_->Find(c.textureId, frame);
    if (texture != bound) glBindTexture(GL_TEXTURE_2D, bound = texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t{c.firstIndex} * sizeof(uint32_t)));
    ++drawCalls_;
    i = next;
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawOverlayLines() {
  const OverlayLines* overlay = OverlayLines::Current();
  if (overlay == nullptr || overlay->Lines().empty()) return;
  // Clearing keeps the vector's memory for the next frame.
  debugScratch_.clear();
  for (const OverlayLine& l : overlay->Lines()) {
    debugScratch_.push_back({l.a, {0, 0}, l.color});
    debugScratch_.push_back({l.b, {0, 0}, l.color});
  }
  glBindVertexArray(debugVao_);
  debugVertices_->Update(debugScratch_.data(), debugScratch_.size() * sizeof(QuadVertex));
  quadProgram_->Use();
  glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, queue_.View().viewProjection.m);
  glUniform1i(quadTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // The quad shader samples a texture for lines as well, so the one that Get returns for null is
  // bound, and both ends of a line use uv (0, 0).
  glBindTexture(GL_TEXTURE_2D, textures_->Get(nullptr, 0));
  SetBlending(true);
  // Over everything of the scene: a collider inside a wall is the point of looking.
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(debugScratch_.size()));
  ++drawCalls_;
}

void GlRenderer::Finish() const {
  glFinish();
}

void GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = Screen::Width();
  height = Screen::Height();
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  // Rows are written without padding, as the row size above assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom up; images run top down. The window is opaque whatever blending left.
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in; with an odd height the middle row stays put, so height 5 swaps
  // 0 with 4 and 1 with 3.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &rgba[static_cast<size_t>(y) * row];
    uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  for (size_t i = 3; i < rgba.size(); i += 4)
    rgba[i] = 255;
}

}  // namespace Engine::Gl
