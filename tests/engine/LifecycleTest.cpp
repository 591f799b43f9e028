/*
 * Pins down the order and timing of component callbacks as scenes start and end and as objects are
 * activated, copied, reparented and destroyed. Recorder components append "Label.Callback" strings
 * to one shared log, read through Events(), and the tests compare that log with an exact list.
 * Calls made between frames show what happens at once; a following engine.Frames() shows what was
 * deferred. Clearing the log before a step limits the next comparison to that step, so a clear
 * that is moved or dropped changes what the test proves.
 */
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/Recorder.h"
#include "tests/support/TestSupport.h"

using namespace EngineTests;
using Events_t = std::vector<std::string>;

namespace {
// Setup stands last in the tree but holds the early component, so its place in the log cannot come
// from tree order. B has no recorder itself, which makes C the witness for a nested object.
const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "EngineTests.Recorder", "Label": "A"}]},
  {"name": "B", "children": [
     {"name": "C", "components": [{"type": "EngineTests.Recorder", "Label": "C"}]}]},
  {"name": "Setup", "components": [{"type": "EngineTests.EarlyRecorder", "Label": "S"}]}
]})";

// Copies the log without the entries that end in the suffix, keeping the order. "Update" also
// removes "LateUpdate" entries, since they end the same way. The size check comes first because
// the unsigned subtraction would wrap for an entry shorter than the suffix.
Events_t Without(const Events_t& all, const std::string& suffix) {
  Events_t out;
  for (const auto& e : all)
    if (e.size() < suffix.size() || e.compare(e.size() - suffix.size(), suffix.size(), suffix) != 0) out.push_back(e);
  return out;
}
}  // namespace

TEST(Lifecycle, SceneStartWakesStartUpFirstThenTreeOrderAndStartsBeforeUpdates) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(kScene);
  // Each component gets OnEnable right after its own Awake, before the next one wakes. Start is
  // absent because it waits for the first frame.
  EXPECT_EQ(Events(), (Events_t{"S.Awake", "S.OnEnable", "A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"}));
  Events().clear();
  engine.Frames(2);
  EXPECT_EQ(Events(), (Events_t{"S.Start", "A.Start", "C.Start", "S.Update", "A.Update", "C.Update", "S.LateUpdate",
                                "A.LateUpdate", "C.LateUpdate", "S.Update", "A.Update", "C.Update", "S.LateUpdate",
                                "A.LateUpdate", "C.LateUpdate"}));
}

TEST(Lifecycle, SceneEndDisablesEverythingThenDestroysWithStartUpLast) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(kScene);
  engine.Frames(1);
  Events().clear();
  Engine::SceneManager::UnloadActiveScene();
  engine.Frames(1);
  // The disable pass finishes for the whole scene before the first OnDestroy, so a component can
  // still reach the others while it is being disabled. No Update appears, though a frame has run
  // since the unload.
  EXPECT_EQ(Events(), (Events_t{"A.OnDisable", "C.OnDisable", "S.OnDisable", "A.OnDestroy", "C.OnDestroy",
                                "S.OnDestroy"}));
  EXPECT_EQ(engine.Rt().ActiveScene().RootCount(), 0u);
}

TEST(Lifecycle, InactiveObjectsWakeWhenFirstActivatedAndStartOnlyOnce) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": [{"name": "P", "active": false, "children": [
      {"name": "Q", "components": [{"type": "EngineTests.Recorder", "Label": "Q", "RecordUpdates": false}]}]}]})");
  engine.Frames(1);
  EXPECT_TRUE(Events().empty());
  Engine::SceneObject* p = Engine::FindObject("P");
  EXPECT_EQ(p, nullptr) << "global find sees active objects only";
  // The root list includes inactive objects, so it finds what the global search leaves out.
  p = engine.Rt().ActiveScene().Root(0);
  p->SetActive(true);  // immediate: woken and enabled inside the call
  EXPECT_EQ(Events(), (Events_t{"Q.Awake", "Q.OnEnable"}));
  engine.Frames(1);
  // Switching off and on between frames logs both calls, but Awake and Start are not repeated.
  p->SetActive(false);
  p->SetActive(true);
  engine.Frames(1);
  EXPECT_EQ(Events(), (Events_t{"Q.Awake", "Q.OnEnable", "Q.Start", "Q.OnDisable", "Q.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentWakesButIsNotEnabledOrUpdated) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(
      R"({"objects": [{"name": "X", "components": [{"type": "EngineTests.Recorder", "Label": "X", "enabled": false}]}]})");
  engine.Frames(2);
  EXPECT_EQ(Events(), (Events_t{"X.Awake"}));
  auto* r = engine.Rt().ActiveScene().Root(0)->GetComponent<Recorder>();
  // Enabling supplies what was held back: OnEnable and then the first Start. Awake already ran at
  // load and stays single.
  r->SetEnabled(true);
  engine.Frames(1);
  EXPECT_EQ(Without(Events(), "Update"), (Events_t{"X.Awake", "X.OnEnable", "X.Start"}));
}

TEST(Lifecycle, DestroyIsDeferredButReferencesReadNullAtOnce) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(kScene);
  engine.Frames(1);
  Engine::SceneObject* b = Engine::FindObject("B");
  Engine::Ref<Engine::SceneObject> refB(b);
  // Refers to a component inside the subtree, not to the destroyed object, to show that marking
  // reaches down to descendants and their components.
  Engine::Ref<Recorder> refC(b->Child(0)->GetComponent<Recorder>());
  Events().clear();
  Engine::Destroy(b);
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refC) << "the subtree is marked too";
  EXPECT_TRUE(Events().empty()) << "destruction waits for the end of the frame";
  EXPECT_EQ(engine.Rt().ActiveScene().RootCount(), 2u) << "though it left the hierarchy at once";
  // The raw pointer b is dead after this frame; from here only the refs and a new search may be
  // used.
  engine.Frames(1);
  // Filtering removes the update entries of A and S, which go on running. It also means this test
  // does not settle whether C is still updated in its last frame.
  EXPECT_EQ(Without(Without(Events(), "Update"), "LateUpdate"), (Events_t{"C.OnDisable", "C.OnDestroy"}));
  EXPECT_EQ(engine.Rt().ActiveScene().RootCount(), 2u);
  EXPECT_EQ(Engine::FindObject("B"), nullptr);
}

TEST(Lifecycle, DelayedDestroyRunsOnGameTime) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(kScene);
  Engine::SceneObject* a = Engine::FindObject("A");
  Engine::Ref<Engine::SceneObject> ref(a);
  Engine::Destroy(a, 0.5f);
  // With a step of 1/60 s, 20 frames make about 0.33 s, short of the 0.5 s delay, and 40 make
  // about 0.67 s, past it.
  engine.Frames(20);
  EXPECT_TRUE(ref);
  engine.Frames(20);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisablesAndInstantiateWakesImmediately) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": [{"name": "Hidden", "active": false},
    {"name": "R", "components": [{"type": "EngineTests.Recorder", "Label": "R", "RecordUpdates": false}]}]})");
  engine.Frames(1);
  Engine::SceneObject* r = Engine::FindObject("R");
  Engine::SceneObject* hidden = engine.Rt().ActiveScene().Root(0);
  Events().clear();
  r->SetParent(hidden);
  EXPECT_EQ(Events(), (Events_t{"R.OnDisable"}));
  Events().clear();
  // R is inactive only through its parent and its own flag is still set, so a copy without that
  // parent is active. The copy has its own lifecycle and wakes anew, although R woke long ago.
  Engine::SceneObject* copy = Engine::Instantiate(*r, nullptr);
  EXPECT_EQ(Events(), (Events_t{"R.Awake", "R.OnEnable"})) << "a copy at the root is active and wakes in the call";
  EXPECT_NE(copy->GetInstanceID(), r->GetInstanceID());
}

namespace EngineTests {
// Adds copies of its object's first child when enabled, as an interface list filling itself.
class Filler : public Engine::Component {
 public:
  static void Describe(Engine::TypeBuilder<Filler>&) {}
  // Adds children to the very object whose subtree is being activated, so the list of children
  // grows during the walk. The copies are of the item, which has no Filler, so the filling does
  // not repeat itself.
  void OnEnable() override {
    Engine::SceneObject& self = Owner();
    for (int i = 0; i < 3; ++i)
      Engine::Instantiate(*self.Child(0), &self);
  }
};
}  // namespace EngineTests

TEST(Lifecycle, ComponentsThatInstantiateWhileTheirSubtreeIsActivatedLeaveTheWalkIntact) {
  RegisterTestTypes();
  // The scene names EngineTests.Filler, so its type is set up before the load.
  Engine::TypeOf<Filler>();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": [{"name": "Screen", "active": false, "children": [
      {"name": "ListA", "components": [{"type": "EngineTests.Filler"}], "children": [
        {"name": "Item", "components": [{"type": "EngineTests.Recorder", "Label": "I", "RecordUpdates": false}],
         "children": [{"name": "Inner", "children": [{"name": "Leaf"}]}]}]},
      {"name": "ListB", "components": [{"type": "EngineTests.Filler"}], "children": [
        {"name": "Item", "components": [{"type": "EngineTests.Recorder", "Label": "J", "RecordUpdates": false}]}]}]}]})");
  Events().clear();
  engine.Rt().ActiveScene().Root(0)->SetActive(true);
  engine.Frames(1);
  Engine::SceneObject* screen = engine.Rt().ActiveScene().Root(0);
  EXPECT_EQ(screen->Child(0)->ChildCount(), 4u);
  EXPECT_EQ(screen->Child(1)->ChildCount(), 4u);
  size_t awake = 0;
  for (const auto& e : Events())
    awake += e == "I.Awake" || e == "J.Awake";
  // Two lists, each with one original and three copies, give 8. Fewer would mean the walk skipped
  // an item, more that it woke one twice.
  EXPECT_EQ(awake, 8u) << "originals and copies all woke";
}

TEST(Lifecycle, ACopyMadeInactiveRunsNoCreationOrEnableCallUntilActivated) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": [{"name": "Pool"},
    {"name": "Bullet", "components": [{"type": "EngineTests.Recorder", "Label": "B", "RecordUpdates": false}]}]})");
  Engine::SceneObject* pool = Engine::FindObject("Pool");
  const Engine::SceneObject& bullet = *Engine::FindObject("Bullet");
  engine.Frames(1);
  Events().clear();
  // Both forms of Instantiate are covered: this one takes only a parent, the next also a pose,
  // which must be applied even though the copy sleeps.
  Engine::SceneObject* a = Engine::Instantiate(bullet, pool, Engine::CopyActivation::Inactive);
  Engine::SceneObject* b =
      Engine::Instantiate(bullet, Engine::Vector3(1, 2, 3), Engine::Quaternion::Identity(), pool,
                          Engine::CopyActivation::Inactive);
  engine.Frames(1);
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(b->GetTransform().Position(), Engine::Vector3(1, 2, 3));
  // Only b is activated, so a single set of calls is expected; a second set would come from a.
  b->SetActive(true);
  engine.Frames(1);
  EXPECT_EQ(Events(), (Events_t{"B.Awake", "B.OnEnable", "B.Start"}));
}

namespace {
class PoseProbe : public Engine::Component {
 public:
  // Must be set before the object is destroyed, as OnDestroy writes through it unchecked, and what
  // it points to must still exist then.
  Engine::Vector3* seen = nullptr;
  void OnDestroy() override { *seen = GetTransform().Position(); }
};

// Destroys another root while its scene ends.
class DestroysOnDisable : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> Target;
  void OnDisable() override { Engine::Destroy(Target.Get()); }
};

struct RootCounter : Engine::FrameSystem {
  // Starts at a value no scene here reaches, so reading 0 later proves that the unload callback
  // ran.
  size_t roots = 99;
  void OnFrame(Engine::FramePhase) override {}
  void OnSceneUnloaded(Engine::Scene& scene) override { roots = scene.RootCount(); }
};
}  // namespace

TEST(Lifecycle, ADestroyedObjectLeavesTheHierarchyAtOnceAndIsFreedAtTheEndOfTheFrame) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": [{"name": "Holder", "position": [5, 0, 0], "children": [{"name": "Model",
      "position": [1, 0, 0], "components": [{"type": "EngineTests.Recorder", "Label": "M", "RecordUpdates": false}]}]},
    {"name": "Other"}]})");
  Engine::SceneObject* holder = Engine::FindObject("Holder");
  Engine::Vector3 seen;
  holder->Child(0)->AddComponent<PoseProbe>()->seen = &seen;
  // A weapon swapped twice in one frame: each swap replaces the holder's first child.
  auto swap = [holder](const char* model) {
    // Relies on a destroyed child leaving at once. The first swap removes Model and adds Rifle;
    // the second must find Rifle at index 0. Were Model still there, it would be destroyed again
    // and Rifle would stay beside Pistol.
    if (holder->ChildCount() > 0) Engine::Destroy(holder->Child(0));
    Engine::CreateObject(model, holder);
  };
  Events().clear();
  swap("Rifle");
  swap("Pistol");
  ASSERT_EQ(holder->ChildCount(), 1u);
  EXPECT_EQ(holder->Child(0)->Name(), "Pistol");
  EXPECT_EQ(holder->Find("Model"), nullptr);
  EXPECT_EQ(holder->Child(0)->SiblingIndex(), 0);
  Engine::Destroy(Engine::FindObject("Other"));
  EXPECT_EQ(engine.Rt().ActiveScene().RootCount(), 1u);
  EXPECT_TRUE(Events().empty()) << "the objects themselves wait for the destroy phase";

  engine.Frames(1);
  EXPECT_EQ(Events(), (Events_t{"M.OnDisable", "M.OnDestroy"}));
  // The holder's 5 plus the model's own 1 gives 6: a model cut loose from its parent too early
  // would not report that position.
  EXPECT_EQ(seen, Engine::Vector3(6, 0, 0)) << "kept its parent and pose until it was freed";
  ASSERT_EQ(holder->ChildCount(), 1u);
  EXPECT_EQ(holder->Child(0)->Name(), "Pistol");

  // Sibling order counts only the objects still there.
  Engine::CreateObject("Grenade", holder);
  // Pistol goes and Grenade moves to index 0 without a frame in between. Knife is appended at 1
  // and then moved to 0, which pushes Grenade back to 1.
  Engine::Destroy(holder->Child(0));
  Engine::CreateObject("Knife", holder)->SetSiblingIndex(0);
  EXPECT_EQ(holder->Child(0)->Name(), "Knife");
  EXPECT_EQ(holder->Child(1)->Name(), "Grenade");
  EXPECT_EQ(holder->Child(1)->SiblingIndex(), 1);
}

TEST(Lifecycle, ARootDestroyedWhileItsSceneEndsGoesWithIt) {
  TestSupport::HeadlessEngine engine;
  RootCounter counter;
  engine.Rt().AddSystem(Engine::FramePhase::Render, &counter);
  engine.LoadScene(R"({"objects": [{"name": "Other"}]})");
  // Other comes before Destroyer among the roots, and it is destroyed from inside the disable pass
  // of the ending scene, while that scene's objects are being taken down.
  Engine::CreateObject("Destroyer")->AddComponent<DestroysOnDisable>()->Target = Engine::FindObject("Other");
  engine.LoadScene(R"({"objects": []})", "Next");
  EXPECT_EQ(counter.roots, 0u);
  // The runtime was given the counter's address, and the counter is destroyed before the engine,
  // so it has to be taken out first.
  engine.Rt().RemoveSystem(&counter);
}
