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
// nearer ones, each run of one texture in one batch: plain sprites white, texts from the
// glyph atlas, particles with the dot.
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
  ASSERT_EQ(q.QuadBatches().size(), 3u);
  const auto b = q.QuadBatches();
  EXPECT_EQ(b[0].texture, &q.ParticleTexture()) << "the particles are farthest from the camera";
  EXPECT_EQ(b[0].quadCount, 3u);
  EXPECT_EQ(b[1].texture, &UI::UISystem::Current()->Atlas().Page(0));
  EXPECT_EQ(b[1].quadCount, 3u) << "a glyph quad per letter";
  EXPECT_EQ(b[2].texture, nullptr);
  EXPECT_EQ(b[2].quadCount, 2u) << "the back, then the fill over it; the sprite off screen is culled";
  EXPECT_EQ(q.CulledCount(), 1u);

  // The fill: pivoted on its left edge, half the bar's width, in the camera's plane (its up
  // is world +z), half a unit nearer the camera than the back.
  const QuadVertex* fill = &q.QuadVertices()[(b[2].firstQuad + 1) * 4];
  const Vector3 expected[4] = {{0, 2.5f, -0.5f}, {1, 2.5f, -0.5f}, {0, 2.5f, 0.5f}, {1, 2.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(fill[i].position.x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(fill[i].position.y, expected[i].y, 1e-4f) << i;
    EXPECT_NEAR(fill[i].position.z, expected[i].z, 1e-4f) << i;
  }
  EXPECT_EQ(fill[2].uv.y, 0) << "the sprite's top row is at its top edge";

  // A text is as many world units tall as its font size and centred on its object.
  TextMesh& label = *FindObject("Label")->GetComponent<TextMesh>();
  float minX = 1e9f, maxX = -1e9f;
  for (size_t i = b[1].firstQuad * 4; i < (b[1].firstQuad + b[1].quadCount) * 4; ++i) {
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
TEST(RenderQueue, PrimitiveShapesFillTheirSize) {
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
    EXPECT_EQ(g.indices.size() % 3, 0u);
    for (uint16_t i : g.indices)
      ASSERT_LT(i, g.vertices.size()) << m;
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
