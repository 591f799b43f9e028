#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"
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

void SetColor(int location, const Color& c) {
  glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetRgb(int location, const Color& c) {
  glUniform3f(location, c.r, c.g, c.b);
}

// Grows a stream buffer to at least `bytes` (doubling, so it settles) and fills it.
void Stream(GLenum target, size_t& capacity, const void* data, size_t bytes) {
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void SetQuadAttributes(GLint positionSize, GLsizei stride, size_t uvOffset, size_t colorOffset) {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(uvOffset));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(colorOffset));
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Runtime& runtime, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(runtime));
  if (!r->Init(error)) return nullptr;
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
  mu_ = {m.Uniform("u_viewProjection"), m.Uniform("u_model"),
         m.Uniform("u_scale"),          m.Uniform("u_stretch"),
         m.Uniform("u_color"),          m.Uniform("u_emission"),
         m.Uniform("u_lightDirection"), m.Uniform("u_lightColor"),
         m.Uniform("u_ambient"),        m.Uniform("u_lit")};
  quadTransform_ = quadProgram_->Uniform("u_transform");
  quadTexture_ = quadProgram_->Uniform("u_texture");
  meshes_ = std::make_unique<GlMeshes>();
  textures_ = std::make_unique<GlTextures>();

  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVertices_);
  glGenBuffers(1, &quadIndices_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  SetQuadAttributes(3, sizeof(QuadVertex), offsetof(QuadVertex, uv), offsetof(QuadVertex, color));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVertices_);
  glGenBuffers(1, &uiIndices_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
  SetQuadAttributes(2, sizeof(UI::DrawVertex), offsetof(UI::DrawVertex, uv), offsetof(UI::DrawVertex, color));
  glBindVertexArray(0);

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
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVertices_);
  glDeleteBuffers(1, &quadIndices_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVertices_);
  glDeleteBuffers(1, &uiIndices_);
}

uint64_t GlRenderer::TextureUploads() const {
  return textures_->Uploads();
}

void GlRenderer::OnFrame(FramePhase phase) {
  if (phase == FramePhase::Render && visible_) Draw();
}

void GlRenderer::Draw() {
  drawCalls_ = 0;
  const int width = Screen::Width(), height = Screen::Height();
  const long long frame = Time::FrameCount();
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Camera* camera = Camera::Main();
  const Color background = camera ? camera->BackgroundColor : Color::Black();
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (camera != nullptr) {
    const RendererRegistry* registry = RendererRegistry::Current();
    const ParticleSimulation* particles = ParticleSimulation::Current();
    queue_.Build(*camera, registry ? registry->Renderers() : std::span<Renderer* const>{},
                 particles ? particles->Systems() : std::span<ParticleSystem* const>{}, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    DrawMeshes(queue_.Opaque(), false);
    DrawMeshes(queue_.Transparent(), true);
    DrawQuads(frame);
  }
  if (const UI::UISystem* ui = UI::UISystem::Current()) DrawInterface(ui->GetDrawList(), frame);
  glBindVertexArray(0);
  if (frame % 60 == 0) textures_->Evict(frame, kEvictAfterFrames);

  if (GLenum e = glGetError(); e != GL_NO_ERROR && !reportedError_) {
    reportedError_ = true;  // once: a broken driver would otherwise fill the log every frame
    char text[64];
    std::snprintf(text, sizeof text, "GlRenderer : GL error 0x%04x while drawing", e);
    Log::Error(text);
  }
}

void GlRenderer::DrawMeshes(std::span<const MeshDraw> draws, bool blended) {
  if (draws.empty()) return;
  const RenderView& view = queue_.View();
  const RenderLight& light = queue_.Light();
  meshProgram_->Use();
  glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(mu_.lightDirection, light.direction.x, light.direction.y, light.direction.z);
  SetRgb(mu_.lightColor, light.color * (1 - kAmbient));
  glUniform3f(mu_.ambient, kAmbient, kAmbient, kAmbient);
  if (blended)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glDepthMask(blended ? GL_FALSE : GL_TRUE);
  for (const MeshDraw& d : draws) {
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, d.model.m);
    glUniform3f(mu_.scale, d.scale.x, d.scale.y, d.scale.z);
    glUniform1f(mu_.stretch, d.stretch);
    SetColor(mu_.color, d.color);
    SetRgb(mu_.emission, d.emission);
    glUniform1f(mu_.lit, d.lit ? 1.0f : 0.0f);
    const int indexCount = meshes_->Bind(d.mesh);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
  }
  glDepthMask(GL_TRUE);
}

void GlRenderer::EnsureQuadIndices(size_t quads) {
  if (quads <= quadIndexCapacity_) return;
  const size_t capacity = std::max({quads, quadIndexCapacity_ * 2, size_t{256}});
  quadIndexScratch_.resize(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    const uint32_t v = static_cast<uint32_t>(q * 4);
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
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
  Stream(GL_ARRAY_BUFFER, quadVertexCapacity_, queue_.QuadVertices().data(),
         queue_.QuadVertices().size() * sizeof(QuadVertex));
  EnsureQuadIndices(queue_.QuadCount());
  quadProgram_->Use();
  glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, queue_.View().viewProjection.m);
  glUniform1i(quadTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // Depth-tested against the scene, but see-through among themselves.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const QuadBatch& b : queue_.QuadBatches()) {
    glBindTexture(GL_TEXTURE_2D, textures_->Get(b.texture, frame));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t{b.firstQuad} * 6 * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawInterface(const UI::DrawList& list, long long frame) {
  if (list.Commands().empty()) return;
  for (const UI::Texture* t : list.Textures())
    textures_->Get(t, frame);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
  Stream(GL_ARRAY_BUFFER, uiVertexCapacity_, list.Vertices().data(),
         list.Vertices().size() * sizeof(UI::DrawVertex));
  Stream(GL_ELEMENT_ARRAY_BUFFER, uiIndexCapacity_, list.Indices().data(),
         list.Indices().size() * sizeof(uint32_t));
  quadProgram_->Use();
  // Screen pixels from the bottom left, for the size the list was laid out at.
  const float w = static_cast<float>(std::max(list.ScreenWidth(), 1));
  const float h = static_cast<float>(std::max(list.ScreenHeight(), 1));
  const Matrix4x4 pixels =
      Matrix4x4::Orthographic(w * 0.5f, h * 0.5f, -1, 1) * Matrix4x4::Translate({-w * 0.5f, -h * 0.5f, 0});
  glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, pixels.m);
  glUniform1i(quadTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  for (const UI::DrawCommand& c : list.Commands()) {
    if (c.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const float x0 = std::floor(c.clip.x), y0 = std::floor(c.clip.y);
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
                static_cast<GLsizei>(std::ceil(c.clip.XMax() - x0)),
                static_cast<GLsizei>(std::ceil(c.clip.YMax() - y0)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, textures_->Find(c.textureId, frame));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t{c.firstIndex} * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = Screen::Width();
  height = Screen::Height();
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom up; images run top down. The window is opaque whatever blending left.
  std::vector<uint8_t> swap(row);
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
