#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Screen.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {
// A camera 10 units above the origin looking straight down, 10 units of world tall on a
// 1280x720 screen: world x runs along the screen's x, world z along its y.
const char* kCamera =
    R"({"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "OrthographicSize": 5}]})";

struct World {
  World() {
    RegisterEngineTypes();
    Screen::SetSize(1280, 720);
    engine.Assets().Write("m/solid.json", R"({"type": "Engine.Material", "BaseColor": [1, 0, 0, 1]})");
    engine.Assets().Write("m/glass.json", R"({"type": "Engine.Material", "BaseColor": [0, 0, 1, 0.5]})");
    engine.Assets().Write("m/hidden.json", R"({"type": "Engine.Material", "BaseColor": [0, 0, 1, 0]})");
  }
  void Load(const std::string& objects) {
    engine.LoadScene(std::string(R"({"objects": [)") + kCamera + "," + objects + "]}");
  }
  RenderQueue& Build() {
    queue.Build(*Camera::Main(), systems.Renderers().Renderers(), systems.Particles().Systems(), 1280, 720);
    return queue;
  }
  static std::string Box(const std::string& name, float x, float y, const char* material = "m/solid.json") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "MeshRenderer", "Material": ")" + material + R"("}]})";
  }
  TestSupport::HeadlessEngine engine;
  EngineSystems systems{engine.Rt()};
  RenderQueue queue;
};

std::vector<std::string> Names(std::span<const MeshDraw> draws) {
  std::vector<std::string> names;
  for (const MeshDraw& d : draws)
    names.push_back(d.source->Owner().Name());
  return names;
}
}  // namespace

// What the camera cannot see is left out; opaque meshes come front to back, see-through
// ones back to front after them, and invisible ones not at all.
TEST(RenderQueue, CullsWhatTheCameraCannotSeeAndOrdersTheRest) {
  World w;
  w.Load(World::Box("Far", 0, -2) + "," + World::Box("Near", 0, 2) + "," + World::Box("Edge", 9.2f, 0) +
         "," +                                  // 8.89 is the view's half width; the box reaches in
         World::Box("Outside", 20, 0) + "," +   // beyond the right edge
         World::Box("Overhead", 0, 12) + "," +  // behind the camera
         World::Box("GlassLow", 1, 0, "m/glass.json") + "," + World::Box("GlassHigh", -1, 3, "m/glass.json") +
         "," + World::Box("Hidden", 2, 0, "m/hidden.json") + "," + World::Box("Off", 3, 0) + "," +
         R"({"name": "Asleep", "active": false, "components": [{"type": "MeshRenderer"}]})");
  FindObject("Off")->GetComponent<MeshRenderer>()->SetEnabled(false);
  RenderQueue& q = w.Build();
  EXPECT_EQ(Names(q.Opaque()), (std::vector<std::string>{"Near", "Edge", "Far"}));
  EXPECT_EQ(Names(q.Transparent()), (std::vector<std::string>{"GlassLow", "GlassHigh"}));
  EXPECT_EQ(q.CulledCount(), 2u);
  EXPECT_FLOAT_EQ(q.Opaque()[0].depth, 8);

  FindObject("Off")->GetComponent<MeshRenderer>()->SetEnabled(true);
  Destroy(FindObject("Near"));
  w.engine.Frames(1);
  EXPECT_EQ(Names(w.Build().Opaque()), (std::vector<std::string>{"Edge", "Off", "Far"}))
      << "the registry follows enables and destroys";
}

// Meshes go in batches of one shape, level of detail and winding: opaque batches nearest
// first, their instances front to back; see-through meshes keep back to front, neighbours of
// one shape sharing a batch. An instance places the unit shape where its object is.
TEST(RenderQueue, MeshesAreBatchedByShapeNearestBatchFirst) {
  World w;
  auto node = [](const std::string& name, const char* mesh, Vector3 p, float size, const char* material,
                 float scaleX = 1) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(p.x) + "," + std::to_string(p.y) +
           "," + std::to_string(p.z) + R"(], "scale": [)" + std::to_string(scaleX) +
           R"(, 1, 1], "components": [{"type": "MeshRenderer", "Mesh": ")" + mesh + R"(", "Size": [)" +
           std::to_string(size) + "," + std::to_string(size) + "," + std::to_string(size) +
           R"(], "Material": ")" + material + R"("}]})";
  };
  // Straight down from 10 units up: depth is 10 - y; 72 pixels per unit.
  w.Load(node("Low", "Box", {-6, 0, 0}, 1, "m/solid.json") + "," +
         node("High", "Box", {-4, 2, 0}, 1, "m/solid.json") + "," +
         node("Ball", "Sphere", {-2, 1, 0}, 1, "m/solid.json") + "," +
         node("Pea", "Sphere", {0, 3, 0}, 0.2f, "m/solid.json") + "," +
         node("Mirror", "Box", {2, 0, 0}, 1, "m/solid.json", -1) + "," +
         node("GlassLow", "Box", {4, 0, 2}, 1, "m/glass.json") + "," +
         node("GlassMid", "Box", {5, 0.5f, 2}, 1, "m/glass.json") + "," +
         node("Bubble", "Sphere", {6, 1, 2}, 1, "m/glass.json"));
  RenderQueue& q = w.Build();
  struct Expected {
    PrimitiveMesh mesh;
    int detail;
    bool mirrored, blended;
    uint32_t count;
  } expected[] = {
      {PrimitiveMesh::Sphere, 2, false, false, 1},  // the pea, 7 units away and 14 pixels across
      {PrimitiveMesh::Box, 0, false, false, 2},     // nearest at 8
      {PrimitiveMesh::Sphere, 0, false, false, 1},  // 72 pixels across
      {PrimitiveMesh::Box, 0, true, false, 1},
      {PrimitiveMesh::Box, 0, false, true, 2},  // the far glass, then the middle one
      {PrimitiveMesh::Sphere, 0, false, true, 1},
  };
  ASSERT_EQ(q.MeshBatches().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const MeshBatch& b = q.MeshBatches()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(b.mesh, expected[i].mesh);
    EXPECT_EQ(b.detail, expected[i].detail);
    EXPECT_EQ(b.mirrored, expected[i].mirrored);
    EXPECT_EQ(b.blended, expected[i].blended);
    EXPECT_EQ(b.instanceCount, expected[i].count);
    EXPECT_EQ(b.cullBack, true);
  }
  // The boxes' batch: High (nearer) first; its unit corner (0.5, 0.5, 0.5) lands on the box's.
  const MeshInstance& high = q.Instances()[q.MeshBatches()[1].firstInstance];
  const float corner[4] = {0.5f, 0.5f, 0.5f, 1};
  const Vector3 expectedCorner{-3.5f, 2.5f, 0.5f};
  for (int r = 0; r < 3; ++r) {
    float v = 0;
    for (int c = 0; c < 4; ++c)
      v += high.rows[r * 4 + c] * corner[c];
    EXPECT_NEAR(v, (&expectedCorner.x)[r], 1e-4f) << r;
  }
  EXPECT_EQ(high.color, UI::PackColor({1, 0, 0, 1}));
  EXPECT_EQ(high.emission >> 24, 255u) << "lit by the light";
}

// The projection the renderer draws with puts a world point where the camera's own
// conversions (and so picking) say it is on the screen, orthographic or not.
TEST(RenderQueue, DrawsWorldPointsWhereTheCameraSaysTheyAre) {
  for (bool orthographic : {true, false}) {
    World w;
    w.Load(World::Box("Box", 0, 0));
    Camera& cam = *Camera::Main();
    cam.Orthographic = orthographic;
    cam.GetTransform().SetPosition({3, 8, -6});
    cam.GetTransform().SetEulerAngles({50, 20, 0});
    const Matrix4x4& vp = w.Build().View().viewProjection;
    for (Vector3 viewport : {Vector3{0, 0, 5}, Vector3{1, 1, 12}, Vector3{0.25f, 0.8f, 30}}) {
      Vector3 ndc = vp.MultiplyPoint(cam.ViewportToWorldPoint(viewport));
      EXPECT_NEAR(ndc.x, viewport.x * 2 - 1, 1e-3f) << orthographic;
      EXPECT_NEAR(ndc.y, viewport.y * 2 - 1, 1e-3f) << orthographic;
      EXPECT_GT(ndc.z, -1);
      EXPECT_LT(ndc.z, 1);
    }
  }
}

// Bars draw back then fill (by sorting order, whatever their depth), farther quads before
// nearer ones. Plain sprites, glyphs and the particles' dot all come from the interface atlas,
// so the whole lot is one batch.
TEST(RenderQueue, WorldQuadsFaceTheCameraInSortingOrderThenBackToFront) {
  World w;
  w.Load(R"({"name": "Bar", "position": [0, 2, 0], "children": [
      {"name": "Fill", "position": [0, 0.5, 0], "scale": [0.5, 1, 1], "components": [
        {"type": "SpriteRenderer", "Size": [2, 1], "Pivot": [0, 0.5], "SortingOrder": 1}]},
      {"name": "Back", "components": [{"type": "SpriteRenderer", "Size": [2, 1], "Pivot": [0, 0.5]}]}]},
    {"name": "Label", "position": [-3, 0, 0], "components": [{"type": "TextMesh", "Text": "+25", "FontSize": 1}]},
    {"name": "Spark", "position": [3, -1, 0], "components": [{"type": "ParticleSystem", "RateOverTime": 0,
      "Bursts": [{"Time": 0, "Count": 3}], "StartSpeed": [0, 0], "StartSize": [0.5, 0.5]}]},
    {"name": "Gone", "position": [30, 0, 0], "components": [{"type": "SpriteRenderer"}]})");
  w.engine.Frames(2);
  RenderQueue& q = w.Build();
  UI::Atlas& atlas = UI::UISystem::Current()->Atlas();
  ASSERT_EQ(q.QuadBatches().size(), 1u);
  const QuadBatch& b = q.QuadBatches()[0];
  EXPECT_EQ(b.texture, &atlas.Page(0));
  EXPECT_EQ(b.quadCount, 3u + 3u + 2u)
      << "particles (farthest), a glyph per letter, the back, then the fill; the sprite off screen is culled";
  EXPECT_EQ(q.CulledCount(), 1u);
  const UI::AtlasRegion dot = atlas.Place(q.ParticleTexture());
  EXPECT_NEAR(q.QuadVertices()[0].uv.x, dot.uv.x, 1e-6f) << "the first quad is a particle";

  // The fill: pivoted on its left edge, half the bar's width, in the camera's plane (its up
  // is world +z), half a unit nearer the camera than the back.
  const QuadVertex* fill = &q.QuadVertices()[7 * 4];
  const Vector3 expected[4] = {{0, 2.5f, -0.5f}, {1, 2.5f, -0.5f}, {0, 2.5f, 0.5f}, {1, 2.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(fill[i].position.x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(fill[i].position.y, expected[i].y, 1e-4f) << i;
    EXPECT_NEAR(fill[i].position.z, expected[i].z, 1e-4f) << i;
  }
  EXPECT_EQ(fill[2].uv.y, atlas.White().uv.y) << "plain white, the place's top row at the sprite's top edge";

  // A text is as many world units tall as its font size and centred on its object.
  TextMesh& label = *FindObject("Label")->GetComponent<TextMesh>();
  float minX = 1e9f, maxX = -1e9f;
  for (size_t i = 3 * 4; i < 6 * 4; ++i) {
    minX = std::min(minX, q.QuadVertices()[i].position.x);
    maxX = std::max(maxX, q.QuadVertices()[i].position.x);
  }
  EXPECT_NEAR((minX + maxX) * 0.5f, -3, 0.1f);
  EXPECT_GT(label.Height(), 0.9f);
  EXPECT_LT(label.Height(), 1.5f);
}

// A skinned figure is drawn in its animator's pose: standing it reaches its height, lying
// down (prone or fallen) it rests on the ground at its thickness.
TEST(RenderQueue, SkinnedFiguresAreDrawnInTheirPose) {
  World w;
  w.Load(R"({"name": "Soldier", "components": [{"type": "SkinnedMeshRenderer"}]})");
  auto* skin = FindObject("Soldier")->GetComponent<SkinnedMeshRenderer>();
  auto topAndBottom = [&](BodyPose pose, BodyPose next = BodyPose::Stand, float blend = 0) {
    skin->SetPose({pose, 0.25f, next, blend});
    const MeshDraw& d = w.Build().Opaque()[0];
    const float half = 0.5f * d.scale.y + d.stretch;
    Vector3 top = d.model.MultiplyPoint({0, half, 0}), bottom = d.model.MultiplyPoint({0, -half, 0});
    return std::pair{std::max(top.y, bottom.y), std::min(top.y, bottom.y)};
  };
  auto [standTop, standBottom] = topAndBottom(BodyPose::Stand);
  EXPECT_NEAR(standTop, 1.8f, 1e-4f);
  EXPECT_NEAR(standBottom, 0, 1e-4f);
  for (BodyPose lying : {BodyPose::Prone, BodyPose::Fallen}) {
    auto [top, bottom] = topAndBottom(lying);
    EXPECT_NEAR(top, 0.3f, 1e-3f) << "lying along the ground, its axis at its radius";
    EXPECT_NEAR(bottom, 0.3f, 1e-3f);
  }
  EXPECT_LT(topAndBottom(BodyPose::Crouch).first, 1.2f);
  auto [halfway, ignored] = topAndBottom(BodyPose::Stand, BodyPose::Fallen, 0.5f);
  EXPECT_GT(halfway, 0.5f) << "a cross-fade falls over gradually";
  EXPECT_LT(halfway, 1.7f);
}

// Every shape fills the box of its size; a tall capsule keeps round caps and a straight side.
// Each triangle carries its face normal, and closed shapes wind every face the same way seen
// from outside, so culling their back faces never drops a face that shows.
TEST(RenderQueue, PrimitiveShapesFillTheirSizeWithOutwardFaces) {
  for (int m = 0; m <= static_cast<int>(PrimitiveMesh::Quad); ++m) {
    const auto mesh = static_cast<PrimitiveMesh>(m);
    const MeshGeometry g = BuildPrimitive(mesh);
    const Vector3 size{2, 4, 1};
    const MeshShape shape = ShapeFor(mesh, size);
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : g.vertices) {
      Vector3 p{v.position.x * shape.scale.x, v.position.y * shape.scale.y + v.shift * shape.stretch,
                v.position.z * shape.scale.z};
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const bool flatY = mesh == PrimitiveMesh::Plane, flatZ = mesh == PrimitiveMesh::Quad;
    EXPECT_NEAR(hi.x - lo.x, 2, 1e-3f) << m;
    EXPECT_NEAR(hi.y - lo.y, flatY ? 0 : 4, 1e-3f) << m;
    EXPECT_NEAR(hi.z - lo.z, flatZ ? 0 : 1, 0.05f) << m;  // round shapes are polygons inside their circle
    ASSERT_EQ(g.vertices.size() % 3, 0u) << m;
    for (size_t t = 0; t < g.vertices.size(); t += 3) {
      const auto& a = g.vertices[t];
      auto at = [&](size_t i) {  // with the caps a unit apart, so the capsule's side has a slope
        return g.vertices[t + i].position + Vector3(0, 0.5f * g.vertices[t + i].shift, 0);
      };
      const Vector3 winding = Vector3::Cross(at(1) - at(0), at(2) - at(0));
      EXPECT_NEAR(a.normal.Magnitude(), 1, 1e-4f) << m;
      EXPECT_EQ(g.vertices[t + 1].normal, a.normal);
      EXPECT_EQ(g.vertices[t + 2].normal, a.normal);
      EXPECT_GT(Vector3::Dot(winding, a.normal), 0) << m << " triangle " << t / 3;
      if (IsClosed(mesh)) {
        EXPECT_GT(Vector3::Dot(a.normal, at(0) + at(1) + at(2)), 0)
            << m << " triangle " << t / 3 << " faces in";
      }
    }
  }
  MeshShape capsule = ShapeFor(PrimitiveMesh::Capsule, {1, 3, 1});
  EXPECT_FLOAT_EQ(capsule.scale.y, 1) << "caps as round as the capsule is thick";
  EXPECT_FLOAT_EQ(capsule.stretch, 1);
}

// Finding the main camera and light, and building the queue, allocate nothing per frame.
TEST(RenderQueue, SteadyFramesAllocateNothing) {
  World w;
  std::string objects = R"({"name": "Sun", "components": [{"type": "Light", "Intensity": 0.5}]},
    {"name": "Moon", "components": [{"type": "Light", "Intensity": 0.2}]},
    {"name": "Label", "components": [{"type": "TextMesh", "Text": "Level 12"}]},
    {"name": "Bar", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Smoke", "components": [{"type": "ParticleSystem", "RateOverTime": 50}]})";
  for (int i = 0; i < 50; ++i)
    objects += "," + World::Box("B" + std::to_string(i), float(i % 10 - 5), float(i / 10));
  w.Load(objects);
  EXPECT_EQ(&Light::MainDirectional()->Owner(), FindObject("Sun"));
  for (int i = 0; i < 30; ++i) {
    w.engine.Frames(1);
    w.Build();
  }
  TestSupport::AllocationCounter counter;
  for (int i = 0; i < 30; ++i) {
    w.engine.Frames(1);
    Camera::Main();
    Light::MainDirectional();
    w.Build();
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(w.queue.Opaque().size(), 50u);
}
