// The CPU side of drawing a battle frame: culling and ordering what the main camera sees.
// A road of N soldiers (skinned figures with a health bar each) among crates, a quarter of
// them beyond the camera's view, with money texts and a smoke effect. The GPU side is
// measured in whole windowed runs (scripts/measure-frames.sh).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"

#include "engine/data/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RendererRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/time/Screen.h"

namespace {

std::string Road(int soldiers) {
  std::string objects =
      R"({"name": "Camera", "tag": "MainCamera", "position": [0, 20, -20], "rotation": [45, 0, 0],
      "components": [{"type": "Camera", "OrthographicSize": 12}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
    {"name": "Smoke", "components": [{"type": "ParticleSystem", "RateOverTime": 100, "MaxParticles": 300}]})";
  for (int i = 0; i < soldiers; ++i) {
    // Three of four along the visible stretch of road, the rest far ahead.
    const float z = (i % 4 == 3) ? 200.0f + static_cast<float>(i) : static_cast<float>(i % 30) - 15.0f;
    const float x = static_cast<float>((i * 7) % 30) - 15.0f;
    const std::string p = std::to_string(x) + ", 0, " + std::to_string(z);
    objects += R"(, {"name": "S)" + std::to_string(i) + R"(", "position": [)" + p + R"(], "components": [
        {"type": "SkinnedMeshRenderer"}], "children": [
          {"name": "Crate", "position": [1, 0, 0], "components": [{"type": "MeshRenderer", "Center": [0, 0.5, 0]}]},
          {"name": "Bar", "position": [0, 2.2, 0], "components": [{"type": "SpriteRenderer", "Size": [1, 0.15]}]})";
    if (i % 10 == 0)
      objects +=
          R"(, {"name": "Money", "position": [0, 3, 0], "components": [{"type": "TextMesh", "Text": "+250"}]})";
    objects += "]}";
  }
  return R"({"objects": [)" + objects + "]}";
}

struct Fixture {
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;
  Engine::RenderQueue queue;
  explicit Fixture(int soldiers) {
    Engine::RegisterEngineTypes();
    Engine::Screen::SetSize(1280, 720);
    Engine::RuntimeOptions o;
    o.assetsRoot = std::filesystem::temp_directory_path();
    o.buildListFile.clear();
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt = std::make_unique<Engine::Runtime>(std::move(o));
    systems = std::make_unique<Engine::EngineSystems>(*rt);
    rt->LoadDocumentNow(Engine::Json::parse(Road(soldiers)), "Bench");
    for (int i = 0; i < 30; ++i)
      rt->Tick();
  }
  ~Fixture() {
    systems.reset();
    rt.reset();
  }
  void Build() {
    queue.Build(*Engine::Camera::Main(), systems->Renderers().Renderers(), systems->Particles().Systems(),
                1280, 720);
  }
};

void BM_RenderQueueBuild(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state)
    f.Build();
  state.counters["meshes"] = static_cast<double>(f.queue.Opaque().size());
  state.counters["quads"] = static_cast<double>(f.queue.QuadCount());
  state.counters["culled"] = static_cast<double>(f.queue.CulledCount());
  state.SetItemsProcessed(state.iterations() *
                          static_cast<int64_t>(f.systems->Renderers().Renderers().size()));
}
BENCHMARK(BM_RenderQueueBuild)->Arg(100)->Arg(400)->Arg(1600)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
