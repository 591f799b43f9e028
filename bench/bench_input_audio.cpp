// The per-frame cost of the input and audio systems: a frame with a dragged joystick and a
// camera mover, and a frame with many playing sources, against an empty frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/CameraDragMover.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

namespace {
std::unique_ptr<Engine::Runtime> MakeRuntime() {
  Engine::RuntimeOptions o;
  o.assetsRoot = std::filesystem::temp_directory_path();
  o.buildListFile.clear();
  auto rt = std::make_unique<Engine::Runtime>(std::move(o));
  rt->LoadDocumentNow(Engine::Json::parse(R"({"objects": []})"), "Bench");
  return rt;
}

void BM_EmptyFrame(benchmark::State& state) {
  auto rt = MakeRuntime();
  Engine::InputSystem input(*rt);
  Engine::AudioSystem audio(*rt);
  rt->Tick();
  for (auto _ : state)
    rt->Tick();
}
BENCHMARK(BM_EmptyFrame);

// Two joysticks (one dragged, one on keys) and a camera mover dragged by another finger.
void BM_FrameWithJoysticksAndCameraDrag(benchmark::State& state) {
  auto rt = MakeRuntime();
  Engine::InputSystem input(*rt);
  Engine::SceneObject* cam = Engine::CreateObject("Cam");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPosition({0, 20, 0});
  cam->GetTransform().SetEulerAngles({90, 0, 0});
  cam->AddComponent<Engine::Camera>();
  cam->AddComponent<Engine::CameraDragMover>();
  auto* left = Engine::CreateObject("Left")->AddComponent<Engine::FloatingJoystick>();
  left->AreaMax = {0.5f, 1};
  Engine::CreateObject("Keys")->AddComponent<Engine::FloatingJoystick>()->AreaMin = {2, 2};
  Engine::Input::InjectPointerDown(0, {200, 200});
  Engine::Input::InjectPointerDown(1, {900, 400});
  Engine::Input::InjectKeyDown(Engine::KeyCode::W);
  rt->Tick();
  float i = 0;
  for (auto _ : state) {
    i += 1;
    Engine::Input::InjectPointerMove(0, {200 + static_cast<float>(static_cast<int>(i) % 150), 250});
    Engine::Input::InjectPointerMove(1, {900 - static_cast<float>(static_cast<int>(i) % 300), 400});
    rt->Tick();
    benchmark::DoNotOptimize(left->Horizontal());
  }
}
BENCHMARK(BM_FrameWithJoysticksAndCameraDrag);

// 64 looping sources, each also firing a short one-shot every 10 frames, on a silent backend
// with room for all.
void BM_FrameWith64PlayingSources(benchmark::State& state) {
  auto rt = MakeRuntime();
  Engine::AudioSystem audio(*rt, std::make_unique<Engine::SilentAudioBackend>(128));
  Engine::AssetRef<Engine::AudioClip> loop =
      Engine::AudioClip::Create("loop", std::vector<float>(8000), 1, 8000);
  Engine::AssetRef<Engine::AudioClip> shot =
      Engine::AudioClip::Create("shot", std::vector<float>(800), 1, 8000);
  std::vector<Engine::AudioSource*> sources;
  for (int k = 0; k < 64; ++k) {
    auto* s = Engine::CreateObject("S" + std::to_string(k))->AddComponent<Engine::AudioSource>();
    s->Clip = loop;
    s->Loop = true;
    s->Play();
    sources.push_back(s);
  }
  rt->Tick();
  size_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t k = frame % 10; k < sources.size(); k += 10)
      sources[k]->PlayOneShot(shot, 0.5f);
    rt->Tick();
  }
}
BENCHMARK(BM_FrameWith64PlayingSources);
}  // namespace
