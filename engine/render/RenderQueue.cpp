/*
 * Turns the camera, renderers and particle systems of one frame into sorted buffers for the GPU.
 * Build fixes the view and light first, since culling, depth and level of detail read the view,
 * then files what passes as opaque meshes, see-through meshes or world quads. Sorted meshes are
 * encoded into instances and batched by shape; sorted quads become vertices batched by texture.
 * The buffers are members, cleared and refilled by each Build, so spans taken from the queue must
 * not be kept across the next one.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
constexpr int kDotSize = 32;

// White everywhere, with the falloff in alpha alone, so a particle's colour tints it unchanged.
// Alpha is the square root of 1 minus the distance from the centre: halfway out it is sqrt(0.5) =
// 0.71, stored as 180, and from distance 1 into the corners it is 0.
std::unique_ptr<UI::Texture> MakeDot() {
  auto t = std::make_unique<UI::Texture>(kDotSize, kDotSize, UI::PixelFormat::Rgba8);
  std::vector<uint8_t>& px = t->MutablePixels();
  for (int y = 0; y < kDotSize; ++y)
    for (int x = 0; x < kDotSize; ++x) {
      // Samples pixel centres on a -1 to 1 scale: x = 0 gives -0.97 and x = 31 gives 0.97, which
      // keeps the dot symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2 - 1;
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      uint8_t* p = &px[static_cast<size_t>(y * kDotSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(255 * std::sqrt(a)));
    }
  t->Touch();
  return t;
}

// Where a picture (null: plain white) is drawn from: the interface atlas when there is one
// (headless tools and tests may have none), else the picture itself.
UI::AtlasRegion PlaceOf(const UI::Texture* picture) {
  UI::UISystem* ui = UI::UISystem::Current();
  if (ui == nullptr) return {picture, {0, 0, 1, 1}};
  return picture ? ui->Atlas().Place(*picture) : ui->Atlas().White();
}

Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vector3 Mul(const Vector3& a, const Vector3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// How a figure stands in each body pose: leaning forward (degrees about x), its height as a
// share of the standing one, and how far a run bobs.
struct PoseShape {
  float pitch = 0;
  float height = 1;
  float bob = 0;
};

PoseShape ShapeOf(BodyPose pose) {
  switch (pose) {
    case BodyPose::Stand:
      return {0, 1, 0};
    case BodyPose::Run:
      return {12, 1, 0.06f};
    case BodyPose::Crouch:
      return {8, 0.62f, 0};
    case BodyPose::Prone:
      return {90, 1, 0};
    case BodyPose::Aim:
      return {-4, 1, 0};
    case BodyPose::Fallen:
      return {-90, 1, 0};
  }
  // Reached only by a value outside the enum, which then stands upright like Stand.
  return {};
}

// The bend of a skinned figure, about its feet (the object's origin), in object space.
Matrix4x4 PoseMatrix(const SkinPose& pose, const Vector3& size) {
  PoseShape a = ShapeOf(pose.Pose), b = ShapeOf(pose.NextPose);
  const float t = std::clamp(pose.Blend, 0.0f, 1.0f);
  // Each quantity is blended on its own: Stand to Prone at 0.5 gives a pitch of 45 degrees, and a
  // figure 0.4 thick is then lifted by 0.5 * 0.4 * sin(45) = 0.14.
  const float pitch = a.pitch + (b.pitch - a.pitch) * t;
  const float height = a.height + (b.height - a.height) * t;
  // The absolute sine peaks twice per cycle, at times 0.25 and 0.75, one bounce per step. A
  // running figure of size 1.8 along y rises by up to 0.06 * 1.8 = 0.11.
  const float bob = (a.bob + (b.bob - a.bob) * t) * std::fabs(std::sin(pose.NormalizedTime * 2 * Mathf::PI));
  // Lying down, the body rests on its side's thickness instead of sinking into the ground.
  const float lift =
      0.5f * std::min(std::fabs(size.x), std::fabs(size.z)) * std::fabs(std::sin(pitch * Mathf::Deg2Rad));
  // Read right to left: the height shrinks along the body's own y axis, then the body tilts about
  // its feet, then it is raised. Scaling after the tilt would squash it along the wrong axis.
  return Matrix4x4::Translate({0, lift + bob * std::fabs(size.y), 0}) *
         Matrix4x4::Rotate(Quaternion::AngleAxis(pitch, Vector3::Right())) * Matrix4x4::Scale({1, height, 1});
}

// Triple product of the first three columns; it is negative when the matrix mirrors, and AddMesh
// uses only that sign.
float Determinant3(const Matrix4x4& m) {
  const Vector3 c0{m(0, 0), m(1, 0), m(2, 0)}, c1{m(0, 1), m(1, 1), m(2, 1)}, c2{m(0, 2), m(1, 2), m(2, 2)};
  return Vector3::Dot(c0, Vector3::Cross(c1, c2));
}

MeshInstance Encode(const MeshDraw& d) {
  MeshInstance out;
  const Matrix4x4 shaped = d.model * Matrix4x4::Scale(d.scale);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      out.rows[r * 4 + c] = shaped(r, c);
  // Goes through d.model rather than shaped, so the shape's scale does not multiply the stretch as
  // well.
  const Vector3 stretch = d.model.MultiplyVector({0, d.stretch, 0});
  out.stretch[0] = stretch.x;
  out.stretch[1] = stretch.y;
  out.stretch[2] = stretch.z;
  out.stretch[3] = IsClosed(d.mesh) ? 0.0f : 1.0f;  // seen from both sides
  out.color = UI::PackColor(d.color);
  out.emission = UI::PackColor({d.emission.r, d.emission.g, d.emission.b, d.lit ? 1.0f : 0.0f});
  return out;
}

// Compares the same fields the opaque sort puts ahead of depth. A field added here needs adding
// there too, or draws that belong together would be scattered over many batches.
bool SameBatch(const MeshDraw& a, const MeshDraw& b) {
  return a.mesh == b.mesh && a.detail == b.detail && a.mirrored == b.mirrored;
}
}  // namespace

// Screen height over the height of the view at that depth. With tanHalfFov 0.5 and 720 pixels,
// depth 10 sees 2 * 10 * 0.5 = 10 units, so 72 pixels per unit. Clamping to the near plane keeps
// objects whose centre is behind the camera from giving a negative size.
float RenderView::PixelsPerUnit(float depth) const {
  const float viewHeight = orthographic ? 2 * halfHeight : 2 * std::max(depth, nearPlane) * tanHalfFov;
  return viewHeight > 0 ? screenHeight / viewHeight : 0.0f;
}

RenderQueue::RenderQueue() : particleTexture_(MakeDot()) {}
// Defined here because the header only forward-declares UI::Texture, and unique_ptr needs the
// complete type to delete it.
RenderQueue::~RenderQueue() = default;

void RenderQueue::Build(const Camera& camera, std::span<Renderer* const> renderers,
                        std::span<ParticleSystem* const> particles, int screenWidth, int screenHeight) {
  opaque_.clear();
  transparent_.clear();
  quadItems_.clear();
  quadVertices_.clear();
  batches_.clear();
  culled_ = 0;
  SetView(camera, screenWidth, screenHeight);
  SetLight();
  for (Renderer* r : renderers) {
    if (!r->IsActiveAndEnabled()) continue;
    if (auto* mesh = dynamic_cast<MeshRenderer*>(r))
      AddMesh(*mesh, false);
    else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r))
      AddMesh(*skinned, true);
    else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r))
      AddSprite(*sprite);
    else if (auto* text = dynamic_cast<TextMesh*>(r))
      AddText(*text);
  }
  // Particle systems are numbered by their place in the span. The quad sort compares kind before
  // serial, so these numbers are never weighed against enable serials.
  uint64_t serial = 0;
  for (ParticleSystem* ps : particles)
    AddParticles(*ps, ++serial);

  // The batch key comes first so that equal shapes end up adjacent, which is all AddBatches can
  // join. The serial settles equal depths because std::sort is not stable.
  std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.detail != b.detail) return a.detail < b.detail;
    // The two differ here, so a goes first exactly when b is the mirrored one.
    if (a.mirrored != b.mirrored) return b.mirrored;
    return a.depth != b.depth ? a.depth < b.depth : a.serial < b.serial;
  });
  // Shape is ignored, because blending needs whatever lies behind to be drawn already. A box at
  // depth 9, a sphere at 7 and a box at 5 therefore make three batches.
  std::sort(transparent_.begin(), transparent_.end(), [](const MeshDraw& a, const MeshDraw& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.serial < b.serial;
  });
  std::sort(quadItems_.begin(), quadItems_.end(), [](const QuadItem& a, const QuadItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.serial < b.serial;
  });
  BuildBatches();
  EmitQuads();
}

void RenderQueue::BuildBatches() {
  instances_.clear();
  meshBatches_.clear();
  AddBatches(opaque_, false);
  // Nearest group first; within a group the instances already run front to back. Insertion
  // sort: a handful of groups, and no allocation.
  for (size_t i = 1; i < meshBatches_.size(); ++i) {
    // Only the batch records move; the instances stay put, as each record carries its
    // firstInstance. Nearest depths 8, 3, 5 become 3, 8, 5 and then 3, 5, 8, and the strict
    // comparison leaves equal groups in their order.
    const MeshBatch b = meshBatches_[i];
    size_t j = i;
    for (; j > 0 && b.nearest < meshBatches_[j - 1].nearest; --j)
      meshBatches_[j] = meshBatches_[j - 1];
    meshBatches_[j] = b;
  }
  AddBatches(transparent_, true);
}

void RenderQueue::AddBatches(std::span<const MeshDraw> draws, bool blended) {
  for (size_t i = 0; i < draws.size(); ++i) {
    const MeshDraw& d = draws[i];
    // The test for i == 0 also keeps the first see-through draw from joining the last opaque
    // batch.
    if (i == 0 || !SameBatch(d, draws[i - 1])) {
      MeshBatch b;
      b.mesh = d.mesh;
      b.detail = d.detail;
      b.cullBack = IsClosed(d.mesh);
      b.mirrored = d.mirrored;
      b.blended = blended;
      b.firstInstance = static_cast<uint32_t>(instances_.size());
      b.nearest = d.depth;
      meshBatches_.push_back(b);
    }
    MeshBatch& b = meshBatches_.back();
    ++b.instanceCount;
    // Opaque draws arrive nearest first, so the first one already decides; see-through draws
    // arrive farthest first, so the value falls until the last.
    b.nearest = std::min(b.nearest, d.depth);
    instances_.push_back(Encode(d));
  }
}

void RenderQueue::SetView(const Camera& camera, int screenWidth, int screenHeight) {
  const Transform& t = camera.GetTransform();
  RenderView& v = view_;
  const Quaternion rotation = t.Rotation();
  v.position = t.Position();
  v.right = rotation * Vector3::Right();
  v.up = rotation * Vector3::Up();
  v.forward = rotation * Vector3::Forward();
  v.orthographic = camera.Orthographic;
  // Must precede halfWidth, which multiplies it.
  v.aspect = screenHeight > 0 ? camera.Aspect() : 1.0f;
  v.nearPlane = camera.NearClipPlane;
  v.farPlane = camera.FarClipPlane;
  v.halfHeight = camera.OrthographicSize;
  v.halfWidth = camera.OrthographicSize * v.aspect;
  // Half the vertical field of view as a slope: 90 degrees gives tan(45) = 1, a view twice as tall
  // as its depth.
  v.tanHalfFov = std::tan(camera.FieldOfView * 0.5f * Mathf::Deg2Rad);
  v.screenHeight = static_cast<float>(std::max(screenHeight, 1));
  (void)screenWidth;  // the aspect comes from the camera, which follows the screen
  v.background = camera.BackgroundColor;
  const Matrix4x4 projection =
      v.orthographic ? Matrix4x4::Orthographic(v.halfWidth, v.halfHeight, v.nearPlane, v.farPlane)
                     : Matrix4x4::Perspective(camera.FieldOfView, v.aspect, v.nearPlane, v.farPlane);
  v.viewProjection = projection * Matrix4x4::View(v.position, rotation);
}

void RenderQueue::SetLight() {
  // Reset first, so that a scene without a main directional light gets the black default instead
  // of the previous frame's light.
  light_ = {};
  if (Engine::Light* l = Engine::Light::MainDirectional()) {
    // A directional light shines along its forward axis.
    light_.direction = -(l->GetTransform().Rotation() * Vector3::Forward());
    light_.color = Color(l->LightColor.r, l->LightColor.g, l->LightColor.b, 1) * l->Intensity;
  }
}

// Tests a bounding sphere and writes its centre's depth whatever the result. The test errs towards
// keeping: a sphere just outside a corner of the view can still pass.
bool RenderQueue::Visible(const Vector3& center, float radius, float& depth) const {
  const Vector3 d = center - view_.position;
  depth = Vector3::Dot(d, view_.forward);
  if (depth + radius < view_.nearPlane || depth - radius > view_.farPlane) return false;
  const float x = std::fabs(Vector3::Dot(d, view_.right)), y = std::fabs(Vector3::Dot(d, view_.up));
  if (view_.orthographic) return x <= view_.halfWidth + radius && y <= view_.halfHeight + radius;
  // The side planes of the view pyramid, with the sphere's radius measured across them.
  const float halfH = view_.tanHalfFov, halfW = halfH * view_.aspect;
  // The side plane runs at lateral = depth * tanHalf, and the root turns the radius into a
  // sideways gap. With tanHalf 1, depth 10 and radius 1 the gap may be 1.41, so a centre 11.3 to
  // the side passes and one at 11.5 does not.
  auto inside = [&](float lateral, float tanHalf) {
    return lateral - depth * tanHalf <= radius * std::sqrt(1 + tanHalf * tanHalf);
  };
  return inside(x, halfW) && inside(y, halfH);
}

// `skinned` must match the real type of r, because the casts below are unchecked; Build sets it
// from its dynamic_cast.
void RenderQueue::AddMesh(const Renderer& r, bool skinned) {
  PrimitiveMesh mesh;
  Vector3 size, center;
  if (skinned) {
    const auto& s = static_cast<const SkinnedMeshRenderer&>(r);
    mesh = s.Mesh, size = s.Size, center = s.Center;
  } else {
    const auto& m = static_cast<const MeshRenderer&>(r);
    mesh = m.Mesh, size = m.Size, center = m.Center;
  }
  const Transform& t = r.GetTransform();
  const Vector3 scale = t.LossyScale();
  const Vector3 worldCenter = t.TransformPoint(center);
  // A bent figure never reaches further from its centre than its standing box does from its feet.
  const float radius = 0.5f * Mul(Abs(size), Abs(scale)).Magnitude() +
                       (skinned ? Mul(Abs(center), Abs(scale)).Magnitude() : 0.0f);
  float depth = 0;
  if (!Visible(worldCenter, radius, depth)) {
    ++culled_;
    return;
  }
  MeshDraw d;
  d.mesh = mesh;
  // Right to left, a vertex is moved to the centre, bent about the object's origin, then placed in
  // the world. Bending before the move would pivot the figure about its middle instead of its
  // feet.
  const Matrix4x4 object = Matrix4x4::TRS(t.Position(), t.Rotation(), scale);
  d.model = skinned ? object * PoseMatrix(static_cast<const SkinnedMeshRenderer&>(r).Pose(), size) *
                          Matrix4x4::Translate(center)
                    : object * Matrix4x4::Translate(center);
  const MeshShape shape = ShapeFor(mesh, size);
  d.scale = shape.scale;
  d.stretch = shape.stretch;
  d.color = Color::White();
  // Without a material the mesh stays white, lit and free of emission.
  if (const Material* m = r.DrawnMaterial()) {
    d.color = m->BaseColor;
    if (m->IsKeywordEnabled("_EMISSION")) d.emission = m->EmissionColor;
    d.lit = m->Shader != "Unlit" && m->Shader != "Particles";
  }
  // An odd number of negative axes flips the winding: scale (-1, 1, 1) does, (-1, -1, 1) does not.
  // The shape's scale is multiplied in because d.model does not contain it.
  d.mirrored = Determinant3(d.model) * d.scale.x * d.scale.y * d.scale.z < 0;
  const Vector3 extent = Mul(Abs(size), Abs(scale));
  d.detail = DetailFor(mesh, std::max({extent.x, extent.y, extent.z}) * view_.PixelsPerUnit(depth));
  d.depth = depth;
  d.serial = r.EnableSerial();
  d.source = &r;
  // Fully transparent meshes are dropped without counting as culled, since they passed the view
  // test.
  if (d.color.a <= 0) return;
  (d.color.a < 1 ? transparent_ : opaque_).push_back(d);
}

void RenderQueue::AddSprite(SpriteRenderer& s) {
  const Transform& t = s.GetTransform();
  const Vector3 scale = t.LossyScale();
  // The bounding sphere sits on the pivot: a 4 by 2 sprite pivoted at its middle gets radius
  // sqrt(4 + 1) = 2.24, at a corner sqrt(16 + 4) = 4.47.
  const float w = s.Size.x * scale.x, h = s.Size.y * scale.y;
  // The pivot is on the rectangle, so its far corner bounds it.
  const float radius = Vector2(std::fabs(w) * std::max(s.Pivot.x, 1 - s.Pivot.x),
                               std::fabs(h) * std::max(s.Pivot.y, 1 - s.Pivot.y))
                           .Magnitude();
  float depth = 0;
  if (s.Color.a <= 0) return;
  if (!Visible(t.Position(), radius, depth)) {
    ++culled_;
    return;
  }
  quadItems_.push_back({QuadKind::Sprite, s.SortingOrder, depth, s.EnableSerial(), &s});
}

void RenderQueue::AddText(TextMesh& text) {
  const Transform& t = text.GetTransform();
  const Vector3 scale = t.LossyScale();
  // The whole diagonal, not half of it, so the sphere covers the text from whichever corner or
  // edge its origin lies on.
  const float radius = Vector2(text.Width() * scale.x, text.Height() * scale.y).Magnitude();
  float depth = 0;
  if (text.Color.a <= 0 || text.GetText().empty()) return;
  if (!Visible(t.Position(), radius, depth)) {
    ++culled_;
    return;
  }
  quadItems_.push_back({QuadKind::Text, text.SortingOrder, depth, text.EnableSerial(), &text});
}

// The whole system is one item, at its object's depth and sorting order 0. There is no view test,
// so a system out of sight still emits its quads and never counts as culled.
void RenderQueue::AddParticles(ParticleSystem& ps, uint64_t serial) {
  if (!ps.IsAlive() || ps.ParticleCount() == 0) return;
  const float depth = Vector3::Dot(ps.GetTransform().Position() - view_.position, view_.forward);
  quadItems_.push_back({QuadKind::Particles, 0, depth, serial, &ps});
}

void RenderQueue::EmitQuads() {
  for (const QuadItem& item : quadItems_) {
    // The source is a void pointer, so each case must cast back to the very type that was stored
    // with that kind.
    switch (item.kind) {
      case QuadKind::Sprite:
        EmitSprite(*static_cast<SpriteRenderer*>(item.source));
        break;
      case QuadKind::Text:
        EmitText(*static_cast<TextMesh*>(item.source));
        break;
      case QuadKind::Particles:
        EmitParticles(*static_cast<ParticleSystem*>(item.source));
        break;
    }
  }
}

void RenderQueue::PushQuad(const UI::Texture* texture, const Vector3& o, const Vector3& ax, const Vector3& ay,
                           float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                           uint32_t color) {
  // Only the last batch can grow, which preserves drawing order: textures A, A, B, A give batches
  // starting at quads 0, 2 and 3. The start index is read before this quad's vertices are added.
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back({texture, static_cast<uint32_t>(quadVertices_.size() / 4), 0});
  ++batches_.back().quadCount;
  // Texture rows run top down: the top edge samples v0.
  quadVertices_.push_back({o + ax * x0 + ay * y0, {u0, v1}, color});
  quadVertices_.push_back({o + ax * x1 + ay * y0, {u1, v1}, color});
  quadVertices_.push_back({o + ax * x0 + ay * y1, {u0, v0}, color});
  quadVertices_.push_back({o + ax * x1 + ay * y1, {u1, v0}, color});
}

void RenderQueue::EmitSprite(const SpriteRenderer& s) {
  const Transform& t = s.GetTransform();
  const Vector3 scale = t.LossyScale();
  const Vector3 ax = s.Billboard ? view_.right : t.Right();
  const Vector3 ay = s.Billboard ? view_.up : t.Up();
  const float w = s.Size.x * scale.x, h = s.Size.y * scale.y;
  const UI::AtlasRegion place = PlaceOf(s.Sprite ? &s.Sprite->GetTexture() : nullptr);
  const UI::Rect& uv = place.uv;
  // Corners are offsets from the pivot: with w = 4, pivot 0.5 spans -2 to 2 and pivot 0 spans 0 to
  // 4.
  PushQuad(place.texture, t.Position(), ax, ay, -s.Pivot.x * w, -s.Pivot.y * h, (1 - s.Pivot.x) * w,
           (1 - s.Pivot.y) * h, uv.x, uv.y, uv.XMax(), uv.YMax(), UI::PackColor(s.Color));
}

void RenderQueue::EmitText(TextMesh& text) {
  const Transform& t = text.GetTransform();
  const Vector3 scale = t.LossyScale();
  const Vector3 origin = t.Position();
  const Vector3 ax = text.Billboard ? view_.right : t.Right();
  const Vector3 ay = text.Billboard ? view_.up : t.Up();
  const float depth = Vector3::Dot(origin - view_.position, view_.forward);
  // Glyph bitmaps close to the size the letters cover on screen, from a short ladder of sizes
  // so that a zooming camera does not fill the atlas with every size on the way.
  static constexpr int kLadder[] = {8,  10, 12, 14, 16, 20,  24,  28,  32, 40,
                                    48, 56, 64, 80, 96, 128, 160, 192, 256};
  // FontSize 0.5 at scale 1 and 72 pixels per unit wants 36 pixels. Sizes 32 and 40 are equally
  // near, and the strict comparison keeps the earlier 32. Anything above 256 stays at 256.
  const float wanted = text.FontSize * std::fabs(scale.y) * view_.PixelsPerUnit(depth);
  int pixels = kLadder[0];
  for (int size : kLadder)
    if (std::fabs(static_cast<float>(size) - wanted) < std::fabs(static_cast<float>(pixels) - wanted))
      pixels = size;
  // Each glyph names its own page, so one text can spread over several batches.
  for (const TextMeshGlyph& g : text.Glyphs(pixels))
    PushQuad(g.page, origin, ax, ay, g.local.x * scale.x, g.local.y * scale.y, g.local.XMax() * scale.x,
             g.local.YMax() * scale.y, g.uv.x, g.uv.y, g.uv.XMax(), g.uv.YMax(), g.color);
}

void RenderQueue::EmitParticles(const ParticleSystem& ps) {
  const UI::AtlasRegion dot = PlaceOf(particleTexture_.get());
  const UI::Rect& uv = dot.uv;
  for (const Particle& p : ps.Particles()) {
    if (p.Color.a <= 0 || p.Size <= 0) continue;
    // Half the size to each side centres the quad on the particle; the object's scale is not
    // applied to the size here.
    const float half = 0.5f * p.Size;
    PushQuad(dot.texture, ps.WorldPosition(p), view_.right, view_.up, -half, -half, half, half, uv.x, uv.y,
             uv.XMax(), uv.YMax(), UI::PackColor(p.Color));
  }
}

}  // namespace Engine
