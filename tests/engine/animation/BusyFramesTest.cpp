/*
 * Keeps a crowded scene of tweens, animators and particles running and checks that, once warmed
 * up, its frames make no heap allocation. Assets are written first and the scene that refers to
 * them is loaded next; after that, Fighter::Update starts new tweens and triggers from the frame
 * number alone, so the load repeats in a fixed pattern. The closing checks on hits, particles,
 * tweens and animators show that the zero was counted while work was really going on.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/animation/MotionEngine.h"

using namespace Engine;

namespace {
// Game code as a fight drives it: punches and shakes on hits, flashes, pose triggers.
class Fighter : public Component {
 public:
  int hits = 0;
  static void Describe(TypeBuilder<Fighter>&) {}
  void Update() override {
    long long f = Time::FrameCount();
    Transform& t = GetTransform();
    // The old tweens go before the scale is reset and the new punch begins, so no earlier punch
    // can overwrite the reset or leave a part-way scale to start from. At 60 frames a second the
    // 0.15 s punch takes 9 frames and completes before the next kill at 10.
    if (f % 10 == 0) {
      Tweens::Kill(t);
      t.SetLocalScale(Vector3::One());
      Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.15f, 2, 1).OnComplete([this] { ++hits; });
    }
    if (f % 25 == 0) Tweens::ShakePosition(t, 0.3f, 0.25f, 10, 90, true);
    if (f % 30 == 0) {
      auto* r = Owner().GetComponent<MeshRenderer>();
      Tweens::Kill(r->GetMaterial());
      Tweens::MaterialColor(r->GetMaterialRef(), Material::EmissionColorId, Color::Red(), 0.1f)
          .SetEase(Ease::Linear)
          .SetLoops(2, LoopType::Yoyo);
      // Frames 30, 90 and 150 trigger run, while 60 and 120 trigger fire.
      Owner().GetComponent<Animator>()->SetTrigger(f % 60 == 0 ? fire : run);
    }
  }
  static const int fire;
  static const int run;
};
const int Fighter::fire = Animator::StringToHash("Fire");
const int Fighter::run = Animator::StringToHash("Run");
}  // namespace

TEST(BusyFrames, RunningTweensAnimatorsAndParticlesAllocateNothing) {
  EngineTests::MotionEngine m;
  // The result is dropped: the call matters for its effect, before the scene names "Fighter" as
  // text.
  TypeOf<Fighter>();
  TestSupport::TempDir& a = m.engine.Assets();
  a.Write("materials/Body.json", R"({"type": "Engine.Material"})");
  a.Write("clips/Sway.json", R"({"type": "Engine.AnimationClip", "Curves": [
    {"Path": "Gun", "Type": "Transform", "Property": "LocalRotation.x", "Keys": [{"Time": 0, "Value": 0}, {"Time": 0.5, "Value": 30}]},
    {"Type": "Material", "Property": "_BaseColor.g", "Keys": [{"Time": 0, "Value": 1}, {"Time": 0.5, "Value": 0.5}]}]})");
  // Fire plays the half-second clip at speed 2, so 0.25 s, and Run lasts 0.3 s. Both fit in the
  // 0.5 s between triggers.
  a.Write("controllers/Fighter.json", R"({"type": "Engine.AnimatorController",
    "Parameters": [{"Name": "Fire"}, {"Name": "Run"}],
    "States": [{"Name": "Idle", "Clip": "clips/Sway.json", "Loop": true}, {"Name": "Fire", "Clip": "clips/Sway.json", "Speed": 2},
               {"Name": "Run", "Duration": 0.3, "Pose": "Run"}],
    "Transitions": [{"To": "Fire", "Duration": 0.1, "Conditions": [{"Parameter": "Fire"}]},
                    {"To": "Run", "Conditions": [{"Parameter": "Run"}]},
                    {"From": "Fire", "To": "Idle", "HasExitTime": true, "Duration": 0.1},
                    {"From": "Run", "To": "Idle", "HasExitTime": true}]})");
  // At 200 particles a second living 0.4 s on average, the steady rate alone keeps about 80 alive,
  // well over the 20 checked below.
  std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Sun", "components": [{"type": "Light"}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "RateOverTime": 200, "StartLifetime": [0.2, 0.6],
      "GravityModifier": 1, "SimulationSpace": "World", "Bursts": [{"Time": 0.5, "Count": 40, "Cycles": 3, "Interval": 0.1}]}]})";
  for (int i = 0; i < 40; ++i) {
    objects += R"(, {"name": "Fighter", "position": [)" + std::to_string(i) + R"(, 0, 0], "components": [
      {"type": "MeshRenderer", "Material": "materials/Body.json"}, {"type": "Animator", "Controller": "controllers/Fighter.json"},
      {"type": "Fighter"}], "children": [{"name": "Gun"}]})";
  }
  m.engine.LoadScene(R"({"objects": [)" + objects + "]}");
  auto* camera = Camera::Main();
  auto* light = FindObject("Sun")->GetComponent<Light>();
  Tweens::OrthoSize(*camera, 30, 0.7f).SetLoops(-1, LoopType::Yoyo);
  Tweens::LightIntensity(*light, 0.2f, 0.9f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
  Tweens::LightColor(*light, Color::Blue(), 1.3f).SetLoops(-1, LoopType::Restart).SetEase(Ease::InOutSine);

  // The 10, 25 and 30 frame rhythms coincide every 150 frames, so the warm-up includes that
  // busiest frame.
  m.Frames(240);  // warm-up: slots, buffers and lists reach their working sizes
  uint64_t allocations = 0;
  {
    TestSupport::AllocationCounter counter;
    m.Frames(600);
    // Read while the counter is alive and before the lookups and checks below, which are not part
    // of the measurement.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(FindObject("Fighter")->GetComponent<Fighter>()->hits, 50);
  EXPECT_GT(FindObject("Sparks")->GetComponent<ParticleSystem>()->ParticleCount(), 20);
  // The three endless tweens cannot reach 40 alone, so fighters' tweens must be running too.
  EXPECT_GE(m.tweens.ActiveCount(), 40u);
  EXPECT_EQ(m.animators.Count(), 40u);
}
