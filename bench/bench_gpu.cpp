// Whole frames drawn by the GPU renderer in a real window: building the render queue, sending
// what changed, and the driver's work up to a finished picture (glFinish), for scenes of 100,
// 400 and 1,600 renderers, a quarter each boxes, spheres, bent capsules (skinned figures) and
// world sprites (bars), all moving, with the interface. Under Xvfb this is Mesa's software
// renderer; set LP_NUM_THREADS=2 and pin to two cores for the 2-core figure. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_gpu
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/data/Json.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Screen.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvents.h"

namespace {

std::string Field(int renderers) {
  std::string objects =
      R"({"name": "Camera", "tag": "MainCamera", "position": [0, 30, -30], "rotation": [45, 0, 0],
      "components": [{"type": "Camera", "OrthographicSize": 12}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
    {"name": "Ground", "components": [{"type": "MeshRenderer", "Mesh": "Plane", "Size": [80, 0, 80]}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Top", "components": [{"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1],
        "Pivot": [0.5, 1], "SizeDelta": [0, 80]}, {"type": "Image", "Color": [0.1, 0.1, 0.2, 0.8]}]},
      {"name": "Money", "components": [{"type": "RectTransform", "SizeDelta": [300, 60]},
        {"type": "Text", "Text": "Money 12 345"}]}]})";
  const char* kinds[] = {
      R"({"type": "MeshRenderer", "Mesh": "Box", "Size": [0.8, 0.8, 0.8]})",
      R"({"type": "MeshRenderer", "Mesh": "Sphere", "Size": [0.6, 0.6, 0.6]})",
      R"({"type": "SkinnedMeshRenderer"})",
      R"({"type": "SpriteRenderer", "Size": [1, 0.15], "Color": [0.2, 0.9, 0.3, 1]})",
  };
  const int side = static_cast<int>(std::ceil(std::sqrt(renderers)));
  for (int i = 0; i < renderers; ++i) {
    // Spread over the view, which is about 43 by 24 units of ground.
    const float x = (static_cast<float>(i % side) / static_cast<float>(side) - 0.5f) * 40;
    const float z = (static_cast<float>(i / side) / static_cast<float>(side) - 0.5f) * 30;
    objects += R"(, {"name": "R)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
               ", 0.5, " + std::to_string(z) + R"(], "components": [)" + kinds[i % 4] + "]}";
  }
  return R"({"objects": [)" + objects + "]}";
}

struct Frames {
  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;
  std::unique_ptr<Engine::WindowEvents> events;
  std::unique_ptr<Engine::Gl::GlRenderer> renderer;
  std::string problem;

  explicit Frames(int renderers) {
    window = Engine::Window::Open({}, problem);
    if (!window) return;
    Engine::RegisterEngineTypes();
    Engine::RuntimeOptions o;
    o.assetsRoot = std::filesystem::temp_directory_path();
    o.buildListFile.clear();
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt = std::make_unique<Engine::Runtime>(std::move(o));
    systems = std::make_unique<Engine::EngineSystems>(*rt);
    events = std::make_unique<Engine::WindowEvents>(*rt);
    events->SetSize(window->Width(), window->Height(), window->PixelWidth(), window->PixelHeight());
    renderer = Engine::Gl::GlRenderer::Create(*rt, problem);
    if (!renderer) return;
    rt->LoadDocumentNow(Engine::Json::parse(Field(renderers)), "Bench");
    for (int i = 0; i < 30; ++i)
      Frame();
  }
  ~Frames() {
    renderer.reset();
    events.reset();
    systems.reset();
    rt.reset();
  }
  // Every object moves a little, as figures do, so the instance data changes every frame.
  void Frame() {
    const float t = static_cast<float>(rt->FramesRun()) * 0.05f;
    Engine::Scene& scene = rt->ActiveScene();
    for (size_t i = 4; i < scene.RootCount(); ++i) {
      Engine::Transform& tr = scene.Root(i)->GetTransform();
      Engine::Vector3 p = tr.Position();
      p.y = 0.5f + 0.1f * std::sin(t + static_cast<float>(i));
      tr.SetPosition(p);
    }
    window->PumpEvents(*events);
    rt->Tick();
    renderer->Finish();
    window->Present();
  }
};

void BM_GpuFrame(benchmark::State& state) {
  Frames f(static_cast<int>(state.range(0)));
  if (!f.renderer) {
    state.SkipWithError(("no window to draw in (run under xvfb-run): " + f.problem).c_str());
    return;
  }
  for (auto _ : state)
    f.Frame();
  state.counters["draws"] = f.renderer->DrawCalls();
  state.counters["renderers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_GpuFrame)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
