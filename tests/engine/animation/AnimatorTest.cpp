/*
 * Runs animator controllers written as JSON on small scenes and checks the states, the parameters
 * and the values that clips write. Most tests write clips and controllers into the assets folder,
 * load a scene and step frames of 1/60 s. A parameter set by a test is acted on in the next frame,
 * so several waits are written as one frame for the transition plus the frames spent in the state.
 * Clips find their targets by object path, component type and property name, which covers
 * transforms, materials and described fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "tests/engine/animation/MotionEngine.h"

using namespace Engine;
using EngineTests::MotionEngine;

namespace {
// An interface panel stand-in: a described alpha that clips drive by name.
class Panel : public Component {
 public:
  // Starts at 1 so that the 0 written by the hidden clip shows up as a change.
  float Alpha = 1;
  static void Describe(TypeBuilder<Panel>& t) { t.Field("Alpha", &Panel::Alpha); }
};

// Sets the animator of its own object, or of its first child, when it is created.
class AimOnAwake : public Component {
 public:
  static void Describe(TypeBuilder<AimOnAwake>&) {}
  void Awake() override {
    // Without an animator of its own, the object must have a first child that carries one, since
    // the result is used directly.
    if (auto* own = Owner().GetComponent<Animator>())
      own->SetBool("Aim", true);
    else
      Owner().Child(0)->GetComponent<Animator>()->SetInteger("Rounds", 3);
  }
};

// Parameters without a Type act as triggers, and transitions without a From can leave any state.
// No DefaultState is given, so the first state, Idle, is entered. Death has a duration but no
// clip, and it may not transition to itself, so a repeated trigger does not restart it.
const char* kRifle = R"({"type": "Engine.AnimatorController",
  "Parameters": [{"Name": "Idle"}, {"Name": "FireSitting"}, {"Name": "Death"}],
  "States": [{"Name": "Idle", "Clip": "clips/Idle.json", "Loop": true},
             {"Name": "FireSitting", "Clip": "clips/Crouch.json", "Pose": "Crouch"},
             {"Name": "Death", "Duration": 1.5, "Pose": "Fallen"}],
  "Transitions": [{"To": "Idle", "Conditions": [{"Parameter": "Idle"}]},
                  {"To": "FireSitting", "Conditions": [{"Parameter": "FireSitting"}]},
                  {"To": "Death", "Conditions": [{"Parameter": "Death"}], "CanTransitionToSelf": false}]})";

// One bool moves between the two states: Aim set leads to Aiming, Aim cleared leads back to Hold.
// The controller shares no parameter with the rifle, which the test that swaps them relies on.
const char* kPistol = R"({"type": "Engine.AnimatorController",
  "Parameters": [{"Name": "Aim", "Type": "Bool"}],
  "States": [{"Name": "Hold", "Clip": "clips/Idle.json", "Loop": true}, {"Name": "Aiming", "Pose": "Aim"}],
  "DefaultState": "Hold",
  "Transitions": [{"From": "Hold", "To": "Aiming", "Conditions": [{"Parameter": "Aim", "Mode": "If"}]},
                  {"From": "Aiming", "To": "Hold", "Conditions": [{"Parameter": "Aim", "Mode": "IfNot"}]}]})";

// Curve paths are relative to the animator's object, so the renderer has to sit on a child named
// Body.
const char* kSoldierScene = R"({"objects": [{"name": "Soldier",
  "components": [{"type": "Animator", "Controller": "controllers/Rifle.json"}],
  "children": [{"name": "Body", "position": [0, 1, 0],
                "components": [{"type": "SkinnedMeshRenderer", "Material": "materials/Soldier.json"}]}]}]})";

// Must run before the scene is loaded, because the scene refers to these files. Crouch lowers Body
// from 1 to 0.5 and raises the red emission from 0 to 1 over half a second. Idle has no emission
// curve, which lets a test see the colour fall back.
void WriteSoldierAssets(TestSupport::TempDir& assets) {
  assets.Write("materials/Soldier.json", R"({"type": "Engine.Material", "EmissionColor": [0, 0, 0]})");
  assets.Write("clips/Idle.json", R"({"type": "Engine.AnimationClip", "Length": 1, "Curves": [
    {"Path": "Body", "Type": "Transform", "Property": "LocalPosition.y", "Keys": [{"Time": 0, "Value": 1}]}]})");
  assets.Write("clips/Crouch.json", R"({"type": "Engine.AnimationClip", "Curves": [
    {"Path": "Body", "Type": "Transform", "Property": "LocalPosition.y",
     "Keys": [{"Time": 0, "Value": 1}, {"Time": 0.5, "Value": 0.5}]},
    {"Path": "Body", "Type": "Material", "Property": "_EmissionColor.r",
     "Keys": [{"Time": 0, "Value": 0}, {"Time": 0.5, "Value": 1}]}]})");
  assets.Write("controllers/Rifle.json", kRifle);
  assets.Write("controllers/Pistol.json", kPistol);
}
}  // namespace

TEST(Animator, TriggerChangesStateAndItsClipDrivesTransformAndMaterial) {
  MotionEngine m;
  WriteSoldierAssets(m.engine.Assets());
  m.engine.LoadScene(kSoldierScene);
  SceneObject* soldier = FindObject("Soldier");
  auto* animator = soldier->GetComponent<Animator>();
  Transform& body = soldier->Find("Body")->GetTransform();
  auto* skin = soldier->Find("Body")->GetComponent<SkinnedMeshRenderer>();
  // A trigger can be addressed by hash as well as by name, and the test uses both forms.
  static const int fireSitting = Animator::StringToHash("FireSitting");
  m.Frames(2);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));

  // This only records the trigger; the next frame follows the transition and clears it.
  animator->SetTrigger(fireSitting);
  m.Frames(1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("FireSitting"));
  EXPECT_FALSE(animator->IsTriggerSet(fireSitting)) << "the transition takes the trigger";
  EXPECT_EQ(skin->Pose().Pose, BodyPose::Crouch);
  m.Frames(15);  // 0.25 s into the half-second clip
  // Halfway through the clip, the height is 1 - 0.5 * 0.5 = 0.75 and the red channel 0.5.
  EXPECT_NEAR(body.LocalPosition().y, 0.75f, 0.01f);
  EXPECT_NEAR(skin->GetMaterial()->EmissionColor.r, 0.5f, 0.02f);
  EXPECT_NEAR(animator->GetCurrentStateInfo().NormalizedTime, 0.5f, 0.01f);
  auto shared = m.engine.Rt().Assets().Load<Material>("materials/Soldier.json");
  EXPECT_EQ(shared->EmissionColor, Color::Black()) << "clips colour the object's own material copy";
  // By now 45 frames, or 0.75 s, have passed in a half-second clip, so the end values can be
  // compared exactly.
  m.Frames(30);
  EXPECT_EQ(body.LocalPosition().y, 0.5f) << "a state that does not loop holds its last frame";
  EXPECT_EQ(skin->GetMaterial()->EmissionColor.r, 1.0f);

  // Back to idle: values the idle clip does not animate return to their bound values.
  animator->SetTrigger("Idle");
  m.Frames(1);
  EXPECT_EQ(body.LocalPosition().y, 1.0f);
  EXPECT_EQ(skin->GetMaterial()->EmissionColor.r, 0.0f);

  // A state with a duration and no clip: game code can wait on its length.
  animator->SetTrigger("Death");
  // One frame enters the state, then 45 frames make 0.75 s, half of its 1.5 s.
  m.Frames(1 + 45);
  AnimatorStateInfo death = animator->GetCurrentStateInfo();
  EXPECT_TRUE(death.IsName("Death"));
  EXPECT_EQ(death.Length, 1.5f);
  EXPECT_NEAR(death.NormalizedTime, 0.5f, 0.01f);
  EXPECT_EQ(skin->Pose().Pose, BodyPose::Fallen);
  animator->SetTrigger("Death");
  // Ten more frames bring the time to 55/60 s, about 0.61 of the length. A restart would have put
  // it near 0.11.
  m.Frames(10);
  EXPECT_GT(animator->GetCurrentStateInfo().NormalizedTime, 0.55f) << "no self-transition when forbidden";
}

TEST(Animator, SwappedControllerStartsOverWithItsOwnStatesAndParameters) {
  MotionEngine m;
  WriteSoldierAssets(m.engine.Assets());
  m.engine.LoadScene(kSoldierScene);
  SceneObject* soldier = FindObject("Soldier");
  auto* animator = soldier->GetComponent<Animator>();
  auto pistol = m.engine.Rt().Assets().Load<AnimatorController>("controllers/Pistol.json");
  // Keeps a reference to the first controller so that it can be put back after the swap.
  auto rifle = animator->ControllerRef();
  animator->SetTrigger("FireSitting");
  m.Frames(3);

  // The swap enters the new default state at once, without a frame in between.
  animator->SetController(pistol);
  EXPECT_EQ(animator->Controller(), pistol.get());
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hold")) << "the authored default state";
  TestSupport::LogCapture log;
  // Three calls with an unknown name must leave one message: the missing parameter is reported
  // once, not per call.
  for (int i = 0; i < 3; ++i)
    animator->SetTrigger("FireSitting");
  EXPECT_EQ(log.Count("parameter 'FireSitting' does not exist in controller 'controllers/Pistol.json'"), 1u);
  animator->SetBool("Aim", true);
  m.Frames(1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Aiming"));
  EXPECT_EQ(soldier->Find("Body")->GetComponent<SkinnedMeshRenderer>()->Pose().Pose, BodyPose::Aim);

  // Deactivating and activating starts over, parameters included.
  soldier->SetActive(false);
  soldier->SetActive(true);
  // Checked before a frame runs, so it is the enabling itself that resets Aim. The next update
  // then finds no reason to leave Hold.
  EXPECT_FALSE(animator->GetBool("Aim"));
  m.Frames(1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hold"));

  // The rifle controller comes back fresh: it enters Idle, not the FireSitting state in which it
  // was taken off.
  animator->SetController(rifle);
  m.Frames(1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("FireSitting"))) << "triggers start cleared";
}

TEST(Animator, BoolShowsAPanelThroughAClipOnADescribedField) {
  MotionEngine m;
  // The scene refers to Panel by name, so the type has to be registered before the load.
  TypeOf<Panel>();
  TestSupport::TempDir& a = m.engine.Assets();
  // Curves without a Path act on the animator's own object, and a single key is enough for a
  // constant value.
  a.Write("clips/Hidden.json", R"({"type": "Engine.AnimationClip", "Curves": [
    {"Type": "Panel", "Property": "Alpha", "Keys": [{"Time": 0, "Value": 0}]},
    {"Type": "Transform", "Property": "LocalScale.x", "Keys": [{"Time": 0, "Value": 0.5}]}]})");
  // Both curves rise over half a second. Smooth interpolation still passes through the middle at
  // half time, so the scale is 0.75 after 0.25 s, just when the linear alpha reaches 0.5.
  a.Write("clips/Show.json", R"({"type": "Engine.AnimationClip", "Curves": [
    {"Type": "Panel", "Property": "Alpha", "Keys": [{"Time": 0, "Value": 0}, {"Time": 0.5, "Value": 1}]},
    {"Type": "Transform", "Property": "LocalScale.x", "Interpolation": "Smooth",
     "Keys": [{"Time": 0, "Value": 0.5}, {"Time": 0.5, "Value": 1}]}]})");
  // A bool condition without a Mode passes while the bool is true, and IfNot provides the way
  // back.
  a.Write("controllers/Panel.json", R"({"type": "Engine.AnimatorController",
    "Parameters": [{"Name": "show", "Type": "Bool"}],
    "States": [{"Name": "Hidden", "Clip": "clips/Hidden.json"}, {"Name": "Shown", "Clip": "clips/Show.json"}],
    "Transitions": [{"From": "Hidden", "To": "Shown", "Conditions": [{"Parameter": "show"}]},
                    {"From": "Shown", "To": "Hidden", "Conditions": [{"Parameter": "show", "Mode": "IfNot"}]}]})");
  m.engine.LoadScene(R"({"objects": [{"name": "MessagePanel", "components": [
    {"type": "Panel"}, {"type": "Animator", "Controller": "controllers/Panel.json", "UpdateMode": "UnscaledTime"}]}]})");
  SceneObject* o = FindObject("MessagePanel");
  auto* panel = o->GetComponent<Panel>();
  auto* animator = o->GetComponent<Animator>();
  m.Frames(1);
  EXPECT_EQ(panel->Alpha, 0.0f);
  EXPECT_EQ(o->GetTransform().LocalScale().x, 0.5f);

  Time::SetTimeScale(0);  // a dialog paused the game; the interface still animates
  animator->SetBool("show", true);
  // One frame changes the state, and 15 more make 0.25 s of unscaled time.
  m.Frames(1 + 15);
  EXPECT_NEAR(panel->Alpha, 0.5f, 0.02f);
  EXPECT_NEAR(o->GetTransform().LocalScale().x, 0.75f, 0.02f);
  // With 35 frames spent in the state, the clip is past its 0.5 s end and holds the last value.
  m.Frames(20);
  EXPECT_EQ(panel->Alpha, 1.0f);
  animator->SetBool("show", false);
  // This transition has no duration, so one frame is enough to put the hidden clip's 0 in place.
  m.Frames(1);
  EXPECT_EQ(panel->Alpha, 0.0f);
  Time::SetTimeScale(1);
}

TEST(Animator, FloatConditionsCrossFadesExitTimesAndSpeed) {
  MotionEngine m;
  TestSupport::TempDir& a = m.engine.Assets();
  // Each of the two clips holds one constant x, 0 or 2, so the position shows directly how far the
  // states are mixed.
  a.Write("clips/AtZero.json", R"({"type": "Engine.AnimationClip", "Curves": [
    {"Type": "Transform", "Property": "LocalPosition.x", "Keys": [{"Time": 0, "Value": 0}]}]})");
  a.Write("clips/AtTwo.json", R"({"type": "Engine.AnimationClip", "Curves": [
    {"Type": "Transform", "Property": "LocalPosition.x", "Keys": [{"Time": 0, "Value": 2}]}]})");
  // Grounded defaults to 1, meaning true, so Run is not left until the test clears it. Land has no
  // condition on its way out and leaves when its exit time of 1, the full length, is reached.
  a.Write("controllers/Walker.json", R"({"type": "Engine.AnimatorController",
    "Parameters": [{"Name": "Speed", "Type": "Float"}, {"Name": "Grounded", "Type": "Bool", "Default": 1}],
    "States": [{"Name": "Stand", "Clip": "clips/AtZero.json", "Loop": true},
               {"Name": "Run", "Clip": "clips/AtTwo.json", "Loop": true, "Pose": "Run"},
               {"Name": "Land", "Duration": 0.5, "WriteDefaults": false}],
    "Transitions": [
      {"From": "Stand", "To": "Run", "Duration": 0.5, "Conditions": [{"Parameter": "Speed", "Mode": "Greater", "Threshold": 0.5}]},
      {"From": "Run", "To": "Land", "Conditions": [{"Parameter": "Grounded", "Mode": "IfNot"}]},
      {"From": "Land", "To": "Stand", "HasExitTime": true, "ExitTime": 1}]})");
  m.engine.LoadScene(R"({"objects": [{"name": "Walker", "components": [
    {"type": "Animator", "Controller": "controllers/Walker.json"}]}]})");
  SceneObject* o = FindObject("Walker");
  auto* animator = o->GetComponent<Animator>();
  m.Frames(1);
  // This lies below the threshold of 0.5, so the Greater condition does not pass and Stand stays.
  animator->SetFloat("Speed", 0.4f);
  m.Frames(5);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Stand"));

  animator->SetFloat("Speed", 1);
  m.Frames(1);
  EXPECT_TRUE(animator->IsInTransition());
  m.Frames(15);  // halfway through the half-second cross-fade
  // Half of Stand's 0 and half of Run's 2 give 1. The tolerance leaves room for a frame more or
  // less of fading.
  EXPECT_NEAR(o->GetTransform().LocalPosition().x, 1.0f, 0.1f);
  EXPECT_NEAR(animator->CurrentPose().Blend, 0.5f, 0.05f);
  // This makes 31 frames since the fade began, one more than its 30, so Run alone sets the
  // position.
  m.Frames(16);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Run"));
  EXPECT_EQ(o->GetTransform().LocalPosition().x, 2.0f);

  // Land keeps what Run left (no write-defaults) and leaves at its end; at double speed its
  // half second takes a quarter.
  animator->Speed = 2;
  animator->SetBool("Grounded", false);
  m.Frames(1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Land"));
  EXPECT_EQ(o->GetTransform().LocalPosition().x, 2.0f);
  // Land's 0.25 s are 15 frames, so it still runs after 13 and has been left after 16.
  m.Frames(13);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Land"));
  m.Frames(3);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Stand"));
  EXPECT_EQ(o->GetTransform().LocalPosition().x, 0.0f);
}

TEST(Animator, BrokenControllersAndClipsAreReportedAndLeftOut) {
  MotionEngine m;
  TestSupport::TempDir& a = m.engine.Assets();
  // Curve 0 has its keys in reverse order and is repaired by sorting. The other three each lack a
  // part of their target: the object, the channel and the component.
  a.Write("clips/Wave.json", R"({"type": "Engine.AnimationClip", "Curves": [
    {"Path": "Arm", "Type": "Transform", "Property": "LocalRotation.z", "Keys": [{"Time": 1, "Value": 0}, {"Time": 0, "Value": 90}]},
    {"Path": "Nowhere", "Type": "Transform", "Property": "LocalPosition.y", "Keys": [{"Time": 0, "Value": 1}]},
    {"Path": "Arm", "Type": "Transform", "Property": "LocalPosition", "Keys": [{"Time": 0, "Value": 1}]},
    {"Path": "Arm", "Type": "Panel", "Property": "Alpha", "Keys": [{"Time": 0, "Value": 1}]}]})");
  // As the default state does not exist, the first one, Wave, is entered. The first two
  // transitions are left out for an unknown state and an unknown parameter, so the third is the
  // one that answers go.
  a.Write("controllers/Broken.json", R"({"type": "Engine.AnimatorController",
    "Parameters": [{"Name": "go"}, {"Name": "go"}],
    "States": [{"Name": "Wave", "Clip": "clips/Wave.json", "Loop": true}, {"Name": "Wave"}, {"Name": "Rest"}],
    "DefaultState": "Sleep",
    "Transitions": [{"To": "Nowhere", "Conditions": [{"Parameter": "go"}]},
                    {"From": "Wave", "To": "Rest", "Conditions": [{"Parameter": "ghost"}]},
                    {"From": "Wave", "To": "Rest", "Conditions": [{"Parameter": "go"}]},
                    {"From": "Rest", "To": "Wave"}]})");
  // The capture has to begin before the load, because the reports are made while the controller is
  // read and bound.
  TestSupport::LogCapture log;
  m.engine.LoadScene(R"({"objects": [{"name": "Hostage", "components": [
    {"type": "Animator", "Controller": "controllers/Broken.json"}], "children": [{"name": "Arm"}]}]})");
  SceneObject* o = FindObject("Hostage");
  // Each entry is a fragment of a message. Transitions and curves are numbered from 0 in file
  // order.
  for (const char* line :
       {"animator controller 'controllers/Broken.json': parameter 'go' is declared twice",
        "state 'Wave' is declared twice", "default state 'Sleep' does not exist",
        "transition 0 (any state -> Nowhere) names a state that does not exist",
        "transition 1 (Wave -> Rest) tests parameter 'ghost', which does not exist",
        "clip 'clips/Wave.json': the keys of curve 0 (LocalRotation.z) were out of time order",
        "curve 1 is not bound: no object at path 'Nowhere'",
        "curve 2 is not bound: transform property 'LocalPosition' needs a channel",
        "curve 3 is not bound: object 'Arm' has no component Panel"})
    EXPECT_TRUE(log.Contains(line)) << line;

  // What is left still runs: the sorted curve turns the arm, the valid transition fires.
  auto* animator = o->GetComponent<Animator>();
  // Sorted, the curve falls from 90 at 0 s to 0 at 1 s, so 30 frames lead to 45 degrees.
  m.Frames(30);
  EXPECT_NEAR(o->Find("Arm")->GetTransform().LocalEulerAngles().z, 45.0f, 1.0f);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(log.Count("is not bound"), 3u) << "binding again does not repeat the report";
  animator->SetTrigger("go");
  // The second frame shows that Rest is kept: its transition to Wave has neither a condition nor
  // an exit time and does not fire.
  m.Frames(2);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Rest"));
}

TEST(Animator, SystemsCreatedAfterASceneLoadPickUpItsAnimatorsAndEmitters) {
  // A plain headless engine is used here, so the animator and emitter stand still until the test
  // creates their systems.
  TestSupport::HeadlessEngine engine;
  engine.Assets().Write("controllers/Blink.json", R"({"type": "Engine.AnimatorController",
    "States": [{"Name": "On", "Duration": 0.1}, {"Name": "Off", "Duration": 0.1}],
    "Transitions": [{"From": "On", "To": "Off", "HasExitTime": true}, {"From": "Off", "To": "On", "HasExitTime": true}]})");
  engine.LoadScene(R"({"objects": [{"name": "Lamp", "components": [
    {"type": "Animator", "Controller": "controllers/Blink.json"}, {"type": "ParticleSystem", "RateOverTime": 60}]}]})");
  auto* animator = FindObject("Lamp")->GetComponent<Animator>();
  auto* emitter = FindObject("Lamp")->GetComponent<ParticleSystem>();
  engine.Frames(10);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("On")) << "nothing advances without the systems";
  EXPECT_EQ(emitter->ParticleCount(), 0);
  // The systems are built after the scene and must find the components already in it. Declared
  // after the engine, they are destroyed before it.
  AnimatorSystem animators(engine.Rt());
  ParticleSimulation particles(engine.Rt());
  EXPECT_EQ(animators.Count(), 1u);
  EXPECT_EQ(particles.Count(), 1u);
  // Eight frames are about 0.13 s, past the 0.1 s of On but short of the 0.2 s at which Off would
  // end. At 60 particles a second they also emit about eight, so more than five is a cautious
  // bound.
  engine.Frames(8);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Off"));
  EXPECT_GT(emitter->ParticleCount(), 5);
}

TEST(AnimationCurve, InterpolatesHoldsAndSteps) {
  AnimationCurve curve;
  // Each key holds a time, a value and two tangents. The value climbs from 0 to 10 in the first
  // second and stays there for the next, with flat tangents throughout.
  curve.Keys = {{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 10, 0, 0}};
  // Times outside the keys take the nearest end value, so -1 gives 0 and 5 gives 10. Constant
  // keeps the earlier key's value up to the next key. Smooth with flat tangents follows 3t^2 -
  // 2t^3, which is 0.15625 at 0.25 and gives 1.5625 after scaling by 10.
  struct Case {
    CurveInterpolation mode;
    float t, value;
  } cases[] = {{CurveInterpolation::Linear, 0.25f, 2.5f},    {CurveInterpolation::Linear, -1, 0},
               {CurveInterpolation::Linear, 5, 10},          {CurveInterpolation::Constant, 0.99f, 0},
               {CurveInterpolation::Constant, 1.5f, 10},     {CurveInterpolation::Smooth, 0.5f, 5},
               {CurveInterpolation::Smooth, 0.25f, 1.5625f}, {CurveInterpolation::Smooth, 1.5f, 10}};
  for (const Case& c : cases) {
    curve.Interpolation = c.mode;
    EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-4f) << static_cast<int>(c.mode) << " at " << c.t;
  }
  curve.Keys[1].InTangent = curve.Keys[0].OutTangent = 10;  // a straight line through the keys
  // The mode is still Smooth, left by the last case. Both tangents now equal the slope between the
  // keys, 10 / 1, so the result matches the linear 2.5.
  EXPECT_NEAR(curve.Evaluate(0.25f), 2.5f, 1e-4f);
}

TEST(Animator, ParametersSetBeforeItsOwnEnableAreKept) {
  TypeOf<AimOnAwake>();
  MotionEngine m;
  WriteSoldierAssets(m.engine.Assets());
  // Rounds defaults to 1, so reading 3 later shows that the value set from Awake was not
  // overwritten by the default.
  m.engine.Assets().Write("controllers/Gunner.json", R"({"type": "Engine.AnimatorController",
    "Parameters": [{"Name": "Aim", "Type": "Bool"}, {"Name": "Rounds", "Type": "Int", "Default": 1}],
    "States": [{"Name": "Hold", "Loop": true}, {"Name": "Aiming", "Pose": "Aim"}], "DefaultState": "Hold",
    "Transitions": [{"From": "Hold", "To": "Aiming", "Conditions": [{"Parameter": "Aim", "Mode": "If"}]}]})");
  // A sibling set before the animator (component order), a parent before its child (tree order).
  m.engine.LoadScene(R"({"objects": [
    {"name": "Sibling", "components": [{"type": "AimOnAwake"}, {"type": "Animator", "Controller": "controllers/Gunner.json"}]},
    {"name": "Parent", "components": [{"type": "AimOnAwake"}], "children": [
      {"name": "Child", "components": [{"type": "Animator", "Controller": "controllers/Gunner.json"}]}]}]})");
  auto* sibling = FindObject("Sibling")->GetComponent<Animator>();
  auto* child = FindObject("Parent/Child")->GetComponent<Animator>();
  // Checked before a frame runs: enabling the animators during the load must not wipe what
  // AimOnAwake had set by then.
  EXPECT_TRUE(sibling->GetBool("Aim"));
  EXPECT_EQ(child->GetInteger("Rounds"), 3);
  m.Frames(1);
  EXPECT_TRUE(sibling->GetCurrentStateInfo().IsName("Aiming"));

  // Enabling again starts over, with defaults for what was set while it was enabled.
  sibling->Owner().SetActive(false);
  sibling->Owner().SetActive(true);
  // AimOnAwake acts only at creation, so nothing sets Aim again and the animator is back in Hold
  // without a frame having run.
  EXPECT_FALSE(sibling->GetBool("Aim"));
  EXPECT_TRUE(sibling->GetCurrentStateInfo().IsName("Hold"));
}
