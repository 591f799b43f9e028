#pragma once
// What the main camera sees this frame, culled and in drawing order, for the GPU renderer
// (and for tests, without one). Building it allocates nothing once its buffers have grown
// to the scene's size.
//
// Drawing order: opaque meshes, then meshes whose colour alpha is below 1 back to front, then
// the world quads (sprites, texts, particles) by sorting order and back to front. Ties keep
// the order in which renderers were enabled. Meshes and sprites outside the camera's view are
// left out.
//
// Meshes are drawn instanced: one draw per batch of instances of one shape. Round shapes that
// cover few pixels take a level with fewer facets (PrimitiveGeometry.h). Opaque meshes are
// grouped by shape, level and winding, front to back within a group, and the groups go nearest
// first, so most hidden pixels fail the depth test before they are shaded. See-through meshes
// keep their back-to-front order exactly; neighbours of the same shape share a batch.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"

namespace Engine {

class Camera;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TextMesh;
namespace UI {
class Texture;
}

struct RenderView {
  Matrix4x4 viewProjection;
  Vector3 position, right, up, forward;
  bool orthographic = true;
  float halfWidth = 1, halfHeight = 1;  // of the orthographic view
  float tanHalfFov = 0.5f;              // perspective
  float aspect = 1;
  float nearPlane = 0.3f, farPlane = 1000;
  float screenHeight = 720;
  Color background;
  // Screen pixels per world unit at view depth `depth`.
  float PixelsPerUnit(float depth) const;
};

// The light the scene is shaded with: `direction` points towards the light.
struct RenderLight {
  Vector3 direction{0, 1, 0};
  Color color = Color::Black();  // the light's colour times its intensity; black: none
};

struct MeshDraw {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Matrix4x4 model;  // object pose, moved to the renderer's centre (and bent into a skin pose)
  Vector3 scale;    // see MeshShape
  float stretch = 0;
  Color color;
  Color emission = Color::Black();  // black unless the material enables "_EMISSION"
  bool lit = true;
  bool mirrored = false;  // a negative scale turns the faces inside out
  int detail = 0;         // level of detail of round shapes, from the pixels covered
  float depth = 0;        // along the camera's forward axis
  uint64_t serial = 0;
  const Renderer* source = nullptr;
};

// One mesh as the GPU reads it from the instance buffer. `rows` are the three rows of the
// object-to-world matrix with the shape's scale folded in; the capsule caps move by `stretch`
// (world units, xyz) per unit of a vertex's shift; stretch's w is 1 for the shapes seen from
// both sides (planes, quads), lit on the side the viewer sees. Colours are RGBA8, red in the lowest byte;
// the emission's alpha is 255 for meshes lit by the light, 0 for unlit ones.
struct MeshInstance {
  float rows[12];
  float stretch[4];
  uint32_t color = 0;
  uint32_t emission = 0;
};

// Instances drawn by one instanced call.
struct MeshBatch {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  int detail = 0;
  bool cullBack = true;   // a closed shape: its back faces are hidden anyway
  bool mirrored = false;  // its faces wind the other way round
  bool blended = false;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
  float nearest = 0;  // depth of its nearest instance
};

// World quads: four vertices each (bottom left, bottom right, top left, top right).
struct QuadVertex {
  Vector3 position;
  Vector2 uv;          // v down, as the interface's textures
  uint32_t color = 0;  // RGBA8, red in the lowest byte
};

// A run of quads with one texture (null: plain white).
struct QuadBatch {
  const UI::Texture* texture = nullptr;
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

class RenderQueue {
 public:
  RenderQueue();
  ~RenderQueue();
  RenderQueue(const RenderQueue&) = delete;
  RenderQueue& operator=(const RenderQueue&) = delete;

  // `screenWidth` and `screenHeight` in pixels (text resolution, culling of the view).
  void Build(const Camera& camera, std::span<Renderer* const> renderers,
             std::span<ParticleSystem* const> particles, int screenWidth, int screenHeight);

  const RenderView& View() const { return view_; }
  const RenderLight& Light() const { return light_; }
  // Opaque meshes by shape, then front to back; see-through ones back to front.
  std::span<const MeshDraw> Opaque() const { return opaque_; }
  std::span<const MeshDraw> Transparent() const { return transparent_; }
  // Every mesh drawn, in batch order: the opaque batches nearest first, then the see-through.
  std::span<const MeshInstance> Instances() const { return instances_; }
  std::span<const MeshBatch> MeshBatches() const { return meshBatches_; }
  std::span<const QuadVertex> QuadVertices() const { return quadVertices_; }
  std::span<const QuadBatch> QuadBatches() const { return batches_; }
  size_t QuadCount() const { return quadVertices_.size() / 4; }
  // Renderers left out this frame because the camera cannot see them.
  size_t CulledCount() const { return culled_; }
  // The soft dot particles are drawn with.
  const UI::Texture& ParticleTexture() const { return *particleTexture_; }

 private:
  enum class QuadKind : uint8_t { Sprite, Text, Particles };
  struct QuadItem {
    QuadKind kind;
    int32_t order;
    float depth;
    uint64_t serial;
    void* source;
  };

  void SetView(const Camera& camera, int screenWidth, int screenHeight);
  void SetLight();
  bool Visible(const Vector3& center, float radius, float& depth) const;
  void AddMesh(const Renderer& r, bool skinned);
  void AddSprite(SpriteRenderer& s);
  void AddText(TextMesh& t);
  void AddParticles(ParticleSystem& ps, uint64_t serial);
  void BuildBatches();
  void AddBatches(std::span<const MeshDraw> draws, bool blended);
  void EmitQuads();
  void EmitSprite(const SpriteRenderer& s);
  void EmitText(TextMesh& t);
  void EmitParticles(const ParticleSystem& ps);
  void PushQuad(const UI::Texture* texture, const Vector3& origin, const Vector3& axisX, const Vector3& axisY,
                float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                uint32_t color);

  RenderView view_;
  RenderLight light_;
  std::vector<MeshDraw> opaque_, transparent_;
  std::vector<MeshInstance> instances_;
  std::vector<MeshBatch> meshBatches_;
  std::vector<QuadItem> quadItems_;
  std::vector<QuadVertex> quadVertices_;
  std::vector<QuadBatch> batches_;
  size_t culled_ = 0;
  std::unique_ptr<UI::Texture> particleTexture_;
};

}  // namespace Engine
