/*
 * Runs tweens frame by frame in a small engine and checks what they leave on transforms,
 * materials, lights, cameras and described fields. A test makes a MotionEngine, loads a scene,
 * starts tweens through the static Tweens calls and advances them with Frames, where 60 frames are
 * one second. The scene load has to come first, because it drops the tweens of the scene before
 * it. Runs meant to finish a tween go a frame or more past its duration, so that rounding cannot
 * leave it just short of its end. The last test evaluates the easing curves alone, without an
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/animation/MotionEngine.h"

using namespace Engine;
using EngineTests::MotionEngine;

namespace {
// A component with described fields of every kind a tween can drive by name.
class Gauge : public Component {
 public:
  float FillAmount = 1;
  Color Tint = Color::White();
  Vector2 Offset;
  std::string Label;
  // Tweens::Field and Tweens::Fade find a field by the name given here, so a field left out could
  // not be tweened by name. Label is listed although it is a string: it is there to be refused for
  // its type.
  static void Describe(TypeBuilder<Gauge>& t) {
    t.Field("FillAmount", &Gauge::FillAmount)
        .Field("Tint", &Gauge::Tint)
        .Field("Offset", &Gauge::Offset)
        .Field("Label", &Gauge::Label);
  }
};

// For positions and directions that went through a parent or a rotation, where rounding rules out
// exact equality.
void ExpectNearTweened(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

void LoadEmpty(MotionEngine& m) {
  m.engine.LoadScene(R"({"objects": []})");
}
}  // namespace

TEST(Tweens, UnscaledTweensRunDuringAPauseWhileGameTimeTweensWait) {
  MotionEngine m;
  LoadEmpty(m);
  SceneObject* logo = CreateObject("Logo");
  SceneObject* soldier = CreateObject("Soldier");
  // Counters rather than flags, so that a completion called twice would be noticed.
  int punchesDone = 0, loopsDone = 0;
  // With the scale at 0 game time stops, and only the tweens marked unscaled may advance.
  Time::SetTimeScale(0);
  Tweens::PunchScale(logo->GetTransform(), {0.15f, 0.15f, 0.15f}, 0.5f, 2, 1)
      .SetUnscaledTime()
      .OnComplete([&] { ++punchesDone; });
  // Four loops of 0.25 s take one second and go up, down, up, down, so y ends at 0 and not at the
  // target 1.
  Tweens::LocalMoveY(logo->GetTransform(), 1, 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(4, LoopType::Yoyo)
      .SetUnscaledTime()
      .OnComplete([&] { ++loopsDone; });
  Tweens::Move(soldier->GetTransform(), {5, 0, 0}, 0.5f);

  m.Frames(15);  // 0.25 s of real time: the first loop is up
  // The tolerance is about one frame of this linear move: 1 unit in 15 frames is 0.067 a frame.
  EXPECT_NEAR(logo->GetTransform().LocalPosition().y, 1.0f, 0.07f);
  EXPECT_NE(logo->GetTransform().LocalScale(), Vector3::One());
  m.Frames(50);  // 1.08 s: four loops, back down
  EXPECT_EQ(punchesDone, 1);
  EXPECT_EQ(loopsDone, 1);
  EXPECT_EQ(logo->GetTransform().LocalScale(), Vector3::One()) << "a punch ends where it started";
  EXPECT_EQ(logo->GetTransform().LocalPosition().y, 0.0f) << "an even number of yoyo loops ends at the start";
  EXPECT_EQ(soldier->GetTransform().Position(), Vector3::Zero()) << "game time stands still";
  // A tween held up by the time scale still counts as active; it has not been dropped or finished.
  EXPECT_TRUE(Tweens::IsTweening(soldier));

  Time::SetTimeScale(1);
  // The move needs 30 frames for its 0.5 s; one more absorbs rounding. It starts from nothing,
  // since none of the 65 frames of the pause counted for it.
  m.Frames(31);
  EXPECT_EQ(soldier->GetTransform().Position(), Vector3(5, 0, 0));
  EXPECT_FALSE(Tweens::IsTweening(soldier));
}

TEST(Tweens, KillCompleteAndQueryByTarget) {
  MotionEngine m;
  LoadEmpty(m);
  SceneObject* a = CreateObject("A");
  SceneObject* b = CreateObject("B");
  auto material = CreateAsset<Material>();
  std::vector<std::string> done;
  Tweens::Move(a->GetTransform(), {1, 0, 0}, 1).OnComplete([&] { done.push_back("a.move"); });
  Tweens::Scale(a->GetTransform(), 2, 1).OnComplete([&] { done.push_back("a.scale"); });
  Tweens::Move(b->GetTransform(), {0, 3, 0}, 1).OnComplete([&] { done.push_back("b.move"); });
  Tweens::MaterialColor(material, Material::EmissionColorId, Color::Red(), 0.5f)
      .SetLoops(-1, LoopType::Yoyo)
      .OnComplete([&] { done.push_back("material"); });
  // A tenth of a second, so every tween is under way and none has finished.
  m.Frames(6);

  EXPECT_TRUE(Tweens::IsTweening(a->GetTransform()));
  EXPECT_TRUE(Tweens::IsTweening(material.get()));
  // The tweens were started on the transform, yet the object finds them too. Both are completed in
  // the order they were created, which the list of callbacks confirms.
  EXPECT_EQ(Tweens::Complete(a), 2);
  EXPECT_EQ(done, (std::vector<std::string>{"a.move", "a.scale"}));
  EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 0, 0));
  EXPECT_EQ(a->GetTransform().LocalScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(Tweens::IsTweening(a));

  // With endless loops there is no last value to jump to, so the call counts 0 and leaves the
  // tween running. The Kill that follows still finds it and returns 1.
  EXPECT_EQ(Tweens::Complete(material.get()), 0) << "an endless tween cannot complete";
  EXPECT_EQ(Tweens::Kill(material.get()), 1);
  EXPECT_FALSE(Tweens::IsTweening(material.get()));
  Color frozen = material->EmissionColor;

  Vector3 bHalfway = b->GetTransform().Position();
  EXPECT_EQ(Tweens::Kill(b), 1);
  // More than the whole second the move of b would have taken, so a tween that had survived the
  // kill would show.
  m.Frames(70);
  EXPECT_EQ(b->GetTransform().Position(), bHalfway) << "a killed tween stays where it was";
  EXPECT_EQ(material->EmissionColor, frozen);
  EXPECT_EQ(done.size(), 2u) << "killing calls no completion";

  // Kill with completion, through a handle and by target.
  Tween h = Tweens::Move(b->GetTransform(), {9, 9, 9}, 1);
  EXPECT_TRUE(h.IsActive());
  // With true the target is put at its end value before the tween goes; the plain Kill above left
  // b where it was.
  h.Kill(true);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(b->GetTransform().Position(), Vector3(9, 9, 9));
  h.SetLoops(3).SetEase(Ease::InBack);  // an inert handle takes calls and ignores them

  // A tween through callables belongs to the target it is given.
  struct Counter {
    float shown = 0;
  } money;
  // Both callables hold money by reference, so the tween must be over before money goes out of
  // scope; the Complete below sees to that. The target is only the address of money, and each
  // TweenTarget made from that address names the same tween.
  Tweens::To([&] { return money.shown; }, [&](float v) { money.shown = v; }, 1250, 1)
      .SetTarget(TweenTarget::Of(&money));
  m.Frames(3);
  EXPECT_TRUE(Tweens::IsTweening(TweenTarget::Of(&money)));
  EXPECT_EQ(Tweens::Complete(TweenTarget::Of(&money)), 1);
  EXPECT_EQ(money.shown, 1250.0f);
  EXPECT_EQ(m.tweens.ActiveCount(), 0u);
}

TEST(Tweens, PunchesSpringBackToTheirStart) {
  MotionEngine m;
  LoadEmpty(m);
  struct Case {
    Vector3 punch;
    float duration;
    int vibrato;
    float elasticity;
  } cases[] = {{{0.15f, 0.15f, 0.15f}, 0.5f, 2, 1},
               {{0.2f, 0.2f, 0.2f}, 0.8f, 1, 1},
               {{0.3f, 0.3f, 0.3f}, 1.0f, 10, 0.5f},
               {{1, 0, 0}, 0.6f, 6, 0}};
  for (const Case& c : cases) {
    SceneObject* o = CreateObject("Flag");
    // The axes differ and are not all 1, so a punch that returned to a unit scale instead of to
    // its own start would fail.
    o->GetTransform().SetLocalScale({1, 2, 1});
    Tweens::PunchScale(o->GetTransform(), c.punch, c.duration, c.vibrato, c.elasticity);
    float peak = 0, lowest = 0;
    // The cast cuts off any fraction, and the two extra frames make up for it: 0.5 s gives 30 + 2
    // = 32 frames.
    int frames = static_cast<int>(c.duration * 60) + 2;
    for (int f = 0; f < frames; ++f) {
      m.Frames(1);
      // Only x is measured, as the distance from its start at 1; every case punches along x.
      float dx = o->GetTransform().LocalScale().x - 1;
      peak = std::max(peak, dx);
      lowest = std::min(lowest, dx);
    }
    SCOPED_TRACE(c.vibrato);
    EXPECT_EQ(o->GetTransform().LocalScale(), Vector3(1, 2, 1));
    // The highest point of the swing can fall between two frames, hence the tolerance.
    EXPECT_NEAR(peak, c.punch.x, 0.03f) << "the first swing reaches the punch";
    // With a punch of 0.3 and an elasticity of 0.5, x may drop no further than 0.15 below its
    // start; with an elasticity of 0 it may not drop below it at all, apart from rounding.
    EXPECT_GE(lowest, -c.punch.x * c.elasticity - 1e-4f) << "back swings are bounded by the elasticity";
  }
}

TEST(Tweens, LoopsDelaysAndEases) {
  MotionEngine m;
  LoadEmpty(m);
  SceneObject* o = CreateObject("O");
  struct Case {
    int loops;
    LoopType type;
    // Where x must stand afterwards: Restart ends at the target 2 whatever the count, Yoyo at 2
    // after an odd count and back at 0 after an even one.
    float end;
  } cases[] = {
      {1, LoopType::Restart, 2}, {3, LoopType::Restart, 2}, {3, LoopType::Yoyo, 2}, {2, LoopType::Yoyo, 0}};
  for (const Case& c : cases) {
    // The case before may have left x at 2, and the tween starts from wherever it finds the
    // object.
    o->GetTransform().SetLocalPosition(Vector3::Zero());
    int completions = 0;
    Tweens::LocalMoveX(o->GetTransform(), 2, 0.2f).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
    });
    // One loop of 0.2 s is 12 frames, so three loops run for 38. The two spare frames would also
    // reveal a second completion.
    m.Frames(12 * c.loops + 2);
    EXPECT_EQ(o->GetTransform().LocalPosition().x, c.end);
    EXPECT_EQ(completions, 1);
  }

  // A delay holds the start; the start value is read when the delay ends.
  o->GetTransform().SetLocalPosition(Vector3::Zero());
  Tweens::LocalMoveX(o->GetTransform(), 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  m.Frames(20);
  EXPECT_EQ(o->GetTransform().LocalPosition().x, 0.0f);
  // Moved by hand while the delay still runs, 20 frames being 0.33 s of its 0.5 s. After 40 more
  // the tween is halfway from 4 to 10, at 7; had it read its start when it was created, it would
  // be at 5.
  o->GetTransform().SetLocalPosition({4, 0, 0});
  m.Frames(40);  // 0.5 s into the tween
  EXPECT_NEAR(o->GetTransform().LocalPosition().x, 7.0f, 0.15f);

  // Endless loops run until killed; the default ease is OutQuad.
  Tweens::Kill(o);
  o->GetTransform().SetLocalPosition(Vector3::Zero());
  Tween endless = Tweens::LocalMoveY(o->GetTransform(), 1, 0.5f).SetLoops(-1, LoopType::Restart);
  m.Frames(15);  // a quarter of a loop
  // Fifteen frames are 0.25 s of a 0.5 s loop, so the ease is taken at 0.5, where OutQuad gives
  // 0.75.
  EXPECT_NEAR(o->GetTransform().LocalPosition().y, Easing::Evaluate(Ease::OutQuad, 0.5f), 0.02f);
  // Ten seconds, or twenty more loops, without the tween ending by itself.
  m.Frames(600);
  EXPECT_TRUE(endless.IsPlaying());
  endless.Pause();
  float paused = o->GetTransform().LocalPosition().y;
  m.Frames(10);
  EXPECT_EQ(o->GetTransform().LocalPosition().y, paused);
  // Pausing separates the two states: the handle stays active and can be used, but it is not
  // playing.
  EXPECT_TRUE(endless.IsActive());
  EXPECT_FALSE(endless.IsPlaying());
}

TEST(Tweens, DeadTargetsAreDroppedWithoutBeingTouched) {
  MotionEngine m;
  LoadEmpty(m);
  SceneObject* bullet = CreateObject("Bullet");
  SceneObject* owner = CreateObject("Owner");
  auto material = CreateAsset<Material>();
  bool called = false;
  Tween move = Tweens::Move(bullet->GetTransform(), {0, 0, 10}, 1).OnComplete([&] { called = true; });
  // The material is an asset and outlives the owner, so the link is what ends this tween when the
  // owner is destroyed. The custom tween below has no object of its own either and is tied to the
  // bullet in the same way.
  Tween flash = Tweens::MaterialColor(material, Material::BaseColorId, Color::Red(), 1).SetLink(owner);
  float size = 1;
  Tween custom = Tweens::To([&] { return size; }, [&](float v) { size = v; }, 5, 1).SetLink(bullet);
  m.Frames(10);
  Destroy(bullet);
  Destroy(owner);
  // No frame has run since Destroy, so the handle must look at the target's mark and not wait for
  // the next update to drop it.
  EXPECT_FALSE(move.IsActive()) << "dead from the moment the target is marked";
  EXPECT_FALSE(Tweens::IsTweening(bullet));
  float sizeAtDeath = size;
  Color colorAtDeath = material->BaseColor;
  // The tweens had about 50 of their 60 frames left, so 80 would have finished them and called the
  // completion.
  m.Frames(80);
  EXPECT_FALSE(called);
  EXPECT_FALSE(flash.IsActive());
  EXPECT_FALSE(custom.IsActive());
  EXPECT_EQ(size, sizeAtDeath);
  EXPECT_EQ(material->BaseColor, colorAtDeath);
  EXPECT_EQ(m.tweens.ActiveCount(), 0u);

  // A scene change takes the tweens of the old scene, unlinked ones included, and keeps
  // those of objects that survive loads.
  SceneObject* survivor = CreateObject("Survivor");
  DontDestroyOnLoad(survivor);
  SceneObject* local = CreateObject("Local");
  // Five seconds each, so that none of the three can have ended by itself when the scene changes.
  Tween keeps = Tweens::Move(survivor->GetTransform(), {1, 1, 1}, 5);
  Tween goes = Tweens::Move(local->GetTransform(), {1, 1, 1}, 5);
  Tween unlinked = Tweens::MaterialFloat(material, Material::PropertyToID("_Glossiness"), 1, 5);
  m.engine.LoadScene(R"({"objects": []})", "Next");
  EXPECT_TRUE(keeps.IsActive());
  EXPECT_FALSE(goes.IsActive());
  EXPECT_FALSE(unlinked.IsActive());
}

TEST(Tweens, FieldsLightsCamerasAndMaterialsByName) {
  MotionEngine m;
  m.engine.LoadScene(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "OrthographicSize": 20}]},
    {"name": "Sun", "components": [{"type": "Light", "Color": [1, 1, 1], "Intensity": 0.8}]}]})");
  auto* camera = Camera::Main();
  auto* light = FindObject("Sun")->GetComponent<Light>();
  auto* gauge = CreateObject("Timer")->AddComponent<Gauge>();
  auto material = CreateAsset<Material>();
  material->BaseColor = {0.2f, 0.4f, 0.6f, 0.5f};
  bool sizeDone = false;

  Tweens::OrthoSize(*camera, 15, 0.5f).OnComplete([&] { sizeDone = true; });
  Tweens::LightColor(*light, {0.2f, 0.3f, 1}, 0.5f);
  Tweens::LightIntensity(*light, 0.3f, 0.5f);
  // Linear, so that the value halfway is known: after 15 of 30 frames FillAmount has gone from 1
  // to 0.5. The others keep the default ease and are checked at their end only.
  Tweens::Field(*gauge, "FillAmount", 0.0f, 0.5f).SetEase(Ease::Linear);
  Tweens::Field(*gauge, "Offset", Vector2(4, -2), 0.5f);
  Tweens::Fade(*gauge, "Tint", 0.0f, 0.5f);
  Tweens::MaterialColor(material, "_BaseColor", {1, 1, 1, 1}, 0.5f);
  m.Frames(15);
  EXPECT_NEAR(gauge->FillAmount, 0.5f, 0.02f);
  m.Frames(17);
  EXPECT_TRUE(sizeDone);
  EXPECT_EQ(camera->OrthographicSize, 15.0f);
  EXPECT_EQ(light->LightColor, Color(0.2f, 0.3f, 1));
  EXPECT_EQ(light->Intensity, 0.3f);
  EXPECT_EQ(gauge->FillAmount, 0.0f);
  EXPECT_EQ(gauge->Offset, Vector2(4, -2));
  EXPECT_EQ(gauge->Tint, Color(1, 1, 1, 0)) << "a fade moves the alpha only";
  EXPECT_EQ(material->BaseColor, Color(1, 1, 1, 1));
  EXPECT_FALSE(Tweens::IsTweening(camera));

  // By-name mistakes are reported and give inert handles.
  TestSupport::LogCapture log;
  // Three different refusals: a name that is not described, a field of a type that cannot be
  // tweened, and a colour of four values given a single number.
  EXPECT_FALSE(Tweens::Field(*gauge, "Fill", 1.0f, 1).IsActive());
  EXPECT_FALSE(Tweens::Field(*gauge, "Label", 1.0f, 1).IsActive());
  EXPECT_FALSE(Tweens::Field(*gauge, "Tint", 1.0f, 1).IsActive());
  EXPECT_FALSE(Tweens::MaterialColor(nullptr, "_BaseColor", Color::Red(), 1).IsActive());
  EXPECT_TRUE(log.Contains("Timer': ") && log.Contains("has no field 'Fill'"));
  EXPECT_TRUE(log.Contains("Label is not a number, vector or colour"));
  EXPECT_TRUE(log.Contains("Tint holds 4 values, the tween 1"));
  // The refused calls added nothing, and the tweens from before had all finished.
  EXPECT_EQ(m.tweens.ActiveCount(), 0u);
}

TEST(Tweens, TransformTweensMoveOneAxisTurnAndShake) {
  MotionEngine m;
  LoadEmpty(m);
  SceneObject* parent = CreateObject("Rig");
  // The offset makes world and local positions differ: the camera starts at world x 10, and MoveX
  // aims at world x 20, not local x 20.
  parent->GetTransform().SetPosition({10, 0, 0});
  SceneObject* camera = CreateObject("Camera", parent);
  camera->GetTransform().SetLocalPosition({0, 5, -3});

  // One axis: the others stay free for other code to move.
  Tweens::MoveX(camera->GetTransform(), 20, 0.5f);
  m.Frames(10);
  // Other code pushes z from -3 to 4 in the middle of the move. The tween writes x alone, so both
  // results hold at the end.
  camera->GetTransform().SetPosition(camera->GetTransform().Position() + Vector3(0, 0, 7));
  m.Frames(25);
  ExpectNearTweened(camera->GetTransform().Position(), {20, 5, 4});

  // Facing a point.
  SceneObject* soldier = CreateObject("Soldier");
  Tweens::LookAt(soldier->GetTransform(), {5, 0, 5}, 0.3f);
  // The turn takes 18 frames. From the origin, the point (5, 0, 5) lies along the diagonal of x
  // and z, which is the direction expected.
  m.Frames(20);
  ExpectNearTweened(soldier->GetTransform().Forward(), Vector3(1, 0, 1).Normalized());

  // A shake stays within its strength and settles where it started.
  Vector3 start = camera->GetTransform().LocalPosition();
  Tweens::ShakePosition(camera->GetTransform(), 0.5f, 0.5f, 10, 90, true);
  float farthest = 0;
  for (int f = 0; f < 32; ++f) {
    m.Frames(1);
    farthest = std::max(farthest, Vector3::Distance(camera->GetTransform().LocalPosition(), start));
  }
  // The lower bound proves that it shook at all; without it a camera that never moved would pass
  // the other checks.
  EXPECT_GT(farthest, 0.2f);
  EXPECT_LE(farthest, 0.5f + 1e-4f);
  EXPECT_EQ(camera->GetTransform().LocalPosition(), start);
}

TEST(Tweens, ShakesRepeatWithTheSeed) {
  auto run = [](uint64_t seed) {
    // Each run gets an engine of its own, so nothing drawn from the random numbers of one run
    // carries over into the next.
    MotionEngine m(seed);
    LoadEmpty(m);
    SceneObject* o = CreateObject("Camera");
    Tweens::ShakePosition(o->GetTransform(), 1, 1, 10, 90, false);
    // Stopped in the middle of the one-second shake on purpose: at its end the object would be
    // back at its start under any seed, and the comparison of 7 with 8 would fail.
    m.Frames(13);
    return o->GetTransform().LocalPosition();
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(Easing, EveryEaseRunsFromZeroToOne) {
  // The null pointer carries only the enum's type. Going through the listed entries means that an
  // ease added to them is tested without a change here.
  for (const auto& e : EnumEntries(static_cast<Ease*>(nullptr))) {
    SCOPED_TRACE(e.name);
    EXPECT_NEAR(Easing::Evaluate(e.value, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(Easing::Evaluate(e.value, 1), 1.0f, 1e-3f);
  }
  // The values follow from the curves: InOutQuad at 0.25 is 2 x 0.25 x 0.25 = 0.125, and OutCubic
  // at 0.5 is 1 - 0.125 = 0.875.
  struct Case {
    Ease ease;
    float t, value;
  } cases[] = {{Ease::Linear, 0.3f, 0.3f},    {Ease::InQuad, 0.5f, 0.25f},
               {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
               {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
               {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutBounce, 0.5f, 0.765625f}};
  for (const Case& c : cases)
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-5f);
  // An eased value can leave the range from 0 to 1 on either side, so code that blends with it
  // gets factors below 0 and above 1.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f) << "back eases overshoot";
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}
