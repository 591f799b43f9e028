// The per-frame cost of the presentation modules: 1,000 running tweens of each kind (against
// the same frame with no tweens), starting and killing tweens, animators and particles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

// Times Runtime::Tick() with a chosen load of tweens, animators or particles in an otherwise empty
// scene. World owns the runtime and the three systems built on it; each benchmark makes its World
// before its objects, adds the load through CreateObject and the Tweens calls, and then measures
// ticks. All three systems exist in every benchmark, so their idle cost is part of each figure.
struct World {
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::TweenSystem> tweens;
  std::unique_ptr<Engine::AnimatorSystem> animators;
  std::unique_ptr<Engine::ParticleSimulation> particles;

  // The default root serves the benchmarks that load no asset file; the animator benchmark passes
  // the folder it has written. Types are registered before anything is loaded, because asset files
  // name their types as text.
  explicit World(const std::filesystem::path& assets = std::filesystem::temp_directory_path()) {
    Engine::RegisterEngineTypes();
    Engine::RuntimeOptions o;
    o.assetsRoot = assets;
    o.buildListFile.clear();
    rt = std::make_unique<Engine::Runtime>(std::move(o));
    tweens = std::make_unique<Engine::TweenSystem>(*rt);
    animators = std::make_unique<Engine::AnimatorSystem>(*rt);
    particles = std::make_unique<Engine::ParticleSimulation>(*rt);
    rt->LoadDocumentNow(Engine::Json::parse(R"({"objects": []})"), "Bench");
  }
  // The systems were built on *rt, so they go before it, last made first. The explicit resets keep
  // this order even if the members are rearranged.
  ~World() {
    particles.reset();
    animators.reset();
    tweens.reset();
    rt.reset();
  }
};

enum Kind { kNone, kMove, kPunch, kLightField, kMaterial };

// Every kind creates the same 1,000 objects, so the difference from kNone is the cost of the
// tweens. Two kinds bring more than tweens: kLightField adds a Light to each object, and kMaterial
// makes a material copy for each. The loop count of -1 keeps the tweens running; with an end after
// 0.5 or 1 s, later iterations would time frames without tweens.
void BM_FrameWith1000Tweens(benchmark::State& state) {
  World w;
  const Kind kind = static_cast<Kind>(state.range(0));
  auto material = Engine::CreateAsset<Engine::Material>();
  for (int i = 0; i < 1000; ++i) {
    Engine::SceneObject* o = Engine::CreateObject("Item");
    Engine::Transform& t = o->GetTransform();
    switch (kind) {
      case kNone:
        break;
      case kMove:
        Engine::Tweens::Move(t, {10, 0, static_cast<float>(i)}, 1).SetLoops(-1, Engine::LoopType::Yoyo);
        break;
      case kPunch:
        Engine::Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1).SetLoops(-1);
        break;
      case kLightField:
        Engine::Tweens::LightIntensity(*o->AddComponent<Engine::Light>(), 0.2f, 1)
            .SetLoops(-1, Engine::LoopType::Yoyo);
        break;
      case kMaterial:
        // Each tween gets its own copy, so a frame changes 1,000 materials and not one material
        // 1,000 times.
        Engine::Tweens::MaterialColor(material->Copy("Item"), Engine::Material::EmissionColorId,
                                      Engine::Color::Red(), 1)
            .SetLoops(-1, Engine::LoopType::Yoyo);
        break;
    }
  }
  // Any first-frame work for the new objects and tweens falls here, outside the timed loop.
  w.rt->Tick();
  for (auto _ : state)
    w.rt->Tick();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Tweens)->Arg(kNone)->Name("BM_FrameWith1000Tweens/NoTweens");
BENCHMARK(BM_FrameWith1000Tweens)->Arg(kMove)->Name("BM_FrameWith1000Tweens/Move");
BENCHMARK(BM_FrameWith1000Tweens)->Arg(kPunch)->Name("BM_FrameWith1000Tweens/PunchScale");
BENCHMARK(BM_FrameWith1000Tweens)->Arg(kLightField)->Name("BM_FrameWith1000Tweens/LightIntensity");
BENCHMARK(BM_FrameWith1000Tweens)->Arg(kMaterial)->Name("BM_FrameWith1000Tweens/MaterialColor");

// Starting 1,000 tweens and killing them by target, as hits do in a fight.
void BM_Start1000TweensAndKillByTarget(benchmark::State& state) {
  World w;
  std::vector<Engine::SceneObject*> objects;
  // Made once and reused in every round, so creating objects is not timed.
  for (int i = 0; i < 1000; ++i)
    objects.push_back(Engine::CreateObject("Item"));
  for (auto _ : state) {
    for (Engine::SceneObject* o : objects)
      Engine::Tweens::PunchScale(o->GetTransform(), {0.2f, 0.2f, 0.2f}, 0.5f, 2, 1);
    for (Engine::SceneObject* o : objects)
      Engine::Tweens::Kill(o);
    // The frame is timed with the starts and kills, so whatever killed tweens leave for the next
    // update is counted too.
    w.rt->Tick();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Start1000TweensAndKillByTarget);

// Creates the parent folders first, because ofstream does not. The stream is a temporary, closed
// at the end of its statement, so the file is complete when Write returns.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// 200 animated soldiers, each crossing between two looping clips of three curves.
void BM_FrameWith200Animators(benchmark::State& state) {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "corvans-bench-motion";
  Write(root / "clips/A.json", R"({"type": "Engine.AnimationClip", "Curves": [
    {"Path": "Arm", "Type": "Transform", "Property": "LocalRotation.x", "Keys": [{"Time": 0, "Value": 0}, {"Time": 1, "Value": 40}]},
    {"Path": "Arm", "Type": "Transform", "Property": "LocalPosition.y", "Keys": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 2}]},
    {"Type": "Transform", "Property": "LocalScale.y", "Keys": [{"Time": 0, "Value": 1}, {"Time": 0.5, "Value": 0.9}, {"Time": 1, "Value": 1}]}]})");
  // The two transitions lead A to B and B back to A on exit time alone, with no condition to set,
  // so the animators keep changing state for the whole run.
  Write(root / "controllers/C.json", R"({"type": "Engine.AnimatorController",
    "States": [{"Name": "A", "Clip": "clips/A.json", "Loop": true}, {"Name": "B", "Clip": "clips/A.json", "Loop": true, "Speed": 2}],
    "Transitions": [{"From": "A", "To": "B", "HasExitTime": true, "ExitTime": 2, "Duration": 0.3},
                    {"From": "B", "To": "A", "HasExitTime": true, "ExitTime": 3, "Duration": 0.3}]})");
  World w(root);
  auto controller = w.rt->Assets().Load<Engine::AnimatorController>("controllers/C.json");
  for (int i = 0; i < 200; ++i) {
    Engine::SceneObject* o = Engine::CreateObject("Soldier");
    // The name must match the "Arm" path of the clip's curves.
    Engine::CreateObject("Arm", o);
    o->AddComponent<Engine::Animator>()->SetController(controller);
  }
  w.rt->Tick();
  for (auto _ : state)
    w.rt->Tick();
  state.SetItemsProcessed(state.iterations() * 200);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_FrameWith200Animators);

// 20 looping emitters holding about 500 particles each.
void BM_FrameWith10000Particles(benchmark::State& state) {
  World w;
  for (int i = 0; i < 20; ++i) {
    auto* ps = Engine::CreateObject("Sparks")->AddComponent<Engine::ParticleSystem>();
    // Stopped first, so the settings are in place when Play() starts the emission.
    ps->Stop(true);
    ps->RateOverTime = 1000;
    ps->StartLifetime = {0.5f, 0.5f};
    ps->GravityModifier = 1;
    ps->Play();
  }
  // The count levels off once particles die as fast as they are born: 1,000 a second living 0.5 s
  // gives 500 for each emitter, and 20 x 500 = 10,000. The item count below uses this nominal
  // figure.
  for (int i = 0; i < 60; ++i)
    w.rt->Tick();
  for (auto _ : state)
    w.rt->Tick();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Particles);

}  // namespace
