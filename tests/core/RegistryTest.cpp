/*
 * Exercises the ToolBox registry, the SceneStarter that fills it from configuration assets and
 * empties it at scene end, and the MonoSingleton base. The test types write what happens to them
 * into one shared journal, and the tests compare it with the expected order of calls. Scenes and
 * assets are given as JSON text, so Register has to run before a scene that names the asset types
 * is loaded; it also empties the journal left by an earlier test. Errors thrown by an asset are
 * looked for in the captured log, since they must not stop the other assets.
 */
#include <gtest/gtest.h>

#include "core/registry/ConfigBundle.h"
#include "core/registry/INeedDestroy.h"
#include "core/registry/INeedInitialization.h"
#include "core/registry/MonoSingleton.h"
#include "core/registry/SceneStarter.h"
#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

using Plovex::Common::ToolBox;

namespace CoreTests {

// Shared by all tests here. The scene-end test clears it a second time after loading, so that only
// the destroy entries remain.
std::vector<std::string> journal;

// The virtual destructor makes the class polymorphic, so the run-time type of an object can be
// found through a pointer to this base.
class BaseController {
 public:
  virtual ~BaseController() = default;
};
class GameController : public BaseController {};

// A configuration asset that looks an earlier asset up while initialising, can be told to
// fail, and records the scene-end call, as the game-state owner does when it saves.
class StatefulAsset : public Engine::Asset,
                      public Plovex::Common::INeedInitialization,
                      public Plovex::Common::INeedDestroy {
 public:
  std::string Label;
  bool FailInitialize = false;
  bool FailDestroy = false;
  bool FailDestroyWithAnInt = false;  // an error that is not a std::exception
  int Counter = 0;
  // Ties the JSON keys to the fields. Label and the Fail switches are set from the asset's text
  // before Initialize reads them.
  static void Describe(Engine::TypeBuilder<StatefulAsset>& t) {
    t.Field("Label", &StatefulAsset::Label)
        .Field("FailInitialize", &StatefulAsset::FailInitialize)
        .Field("FailDestroy", &StatefulAsset::FailDestroy)
        .Field("FailDestroyWithAnInt", &StatefulAsset::FailDestroyWithAnInt)
        .Field("Counter", &StatefulAsset::Counter);
  }
  // Throws before writing to the journal, so an asset that fails leaves no init entry.
  void Initialize() override {
    if (FailInitialize) throw std::runtime_error("cannot initialise " + Label);
    journal.push_back("init " + Label);
  }
  // Writes its entry before throwing, so a failing asset still shows that it was called. The
  // registry size in the entry shows whether clearing had begun by then.
  void OnDestroy() override {
    journal.push_back("destroy " + Label + " registry has " + std::to_string(ToolBox::Instance().Box().size()));
    if (FailDestroy) throw std::runtime_error("save failed");
    // A handler for std::exception does not catch an int, so the scene end needs a broader one to
    // go on to the next entry.
    if (FailDestroyWithAnInt) throw 42;
  }
};
// Adds nothing but a type of its own. The registry holds one entry per exact type, so three assets
// can be registered together only if their types differ.
class OtherAsset : public StatefulAsset {
 public:
  static void Describe(Engine::TypeBuilder<OtherAsset>& t) { t.Base<StatefulAsset>(); }
};
class ThirdAsset : public StatefulAsset {
 public:
  static void Describe(Engine::TypeBuilder<ThirdAsset>& t) { t.Base<StatefulAsset>(); }
};

class Single : public Plovex::Common::MonoSingleton<Single> {};

// A service that registers itself when created, and takes the scene-end call.
class SelfRegistered : public Engine::Component, public Plovex::Common::INeedDestroy {
 public:
  // Runs within AddComponent, so the component can be looked up as soon as that call returns.
  void Awake() override { ToolBox::Add(this); }
  // The component's own destroy call and the registry's scene-end call share this name.
  void OnDestroy() override { journal.push_back("destroyed " + Owner().Name()); }
};

}  // namespace CoreTests

using namespace CoreTests;

namespace {
// The TypeOf calls are made for their effect and their results dropped: the JSON names these types
// only as text.
void Register() {
  Engine::TypeOf<StatefulAsset>();
  Engine::TypeOf<OtherAsset>();
  Engine::TypeOf<ThirdAsset>();
  journal.clear();
}

// Pairs of path and text. The bundle lists a, while b and c are listed by the scene itself; b is
// the one that fails.
const char* kAssets[][2] = {
    {"configs/a.json", R"({"type": "CoreTests.StatefulAsset", "Label": "a"})"},
    {"configs/b.json", R"({"type": "CoreTests.OtherAsset", "Label": "b", "FailInitialize": true})"},
    {"configs/c.json", R"({"type": "CoreTests.ThirdAsset", "Label": "c"})"},
    {"configs/bundle.json", R"({"type": "ConfigBundle", "Tools": ["configs/a.json"]})"},
};
}  // namespace

TEST(ToolBox, KeysAreExactRunTimeTypesAndTheFirstOfTwoStays) {
  TestSupport::LogCapture logs;
  GameController first, second;
  // Added through a base pointer, yet the key is GameController, and a lookup of BaseController
  // finds nothing.
  BaseController* asBase = &first;
  ToolBox::Add(asBase);
  ToolBox::Add(&second);
  EXPECT_EQ(ToolBox::Get<GameController>(), &first);
  int problem = logs.IndexOf("Toolbox ADD PROBLEM CoreTests.GameController");
  // Stops the test if the line is missing, because the index is used to read the log next.
  ASSERT_GE(problem, 0);
  EXPECT_EQ(logs.Lines()[problem].level, Engine::LogLevel::Info);
  EXPECT_EQ(logs.Lines()[problem + 1].level, Engine::LogLevel::Warning);
  EXPECT_EQ(ToolBox::Get<BaseController>(), nullptr);
  EXPECT_TRUE(logs.Contains("ToolBox : not found CoreTests.BaseController"));
  EXPECT_TRUE(ToolBox::Has<GameController>());
  EXPECT_TRUE(ToolBox::Remove<GameController>());
  EXPECT_FALSE(ToolBox::Remove<GameController>());
  // After the removal the key is free, so the object refused earlier is now accepted.
  ToolBox::Add(&second);
  ToolBox::Clear();
  EXPECT_TRUE(logs.Contains("Toolbox Clear"));
  EXPECT_FALSE(ToolBox::Has<GameController>());
}

TEST(SceneStarter, RegistersCopiesInListOrderAndSkipsAFailingAsset) {
  Register();
  TestSupport::HeadlessEngine engine;
  for (auto& [path, text] : kAssets) engine.Assets().Write(path, text);
  TestSupport::LogCapture logs;
  // The common bundle is handled before the scene's own list, which puts a ahead of c in the
  // journal.
  engine.LoadScene(R"({"objects": [{"name": "[SETUP]", "components": [{"type": "SceneStarter",
      "CommonTools": "configs/bundle.json", "Tools": ["configs/b.json", "configs/c.json"]}]}]})");
  EXPECT_EQ(journal, (std::vector<std::string>{"init a", "init c"}));
  EXPECT_TRUE(logs.Contains("cannot initialise b"));
  EXPECT_NE(ToolBox::Get<StatefulAsset>(), nullptr);
  EXPECT_EQ(ToolBox::Has<OtherAsset>(), false);
  EXPECT_NE(ToolBox::Get<ThirdAsset>(), nullptr);
  auto authored = engine.Rt().Assets().Load<StatefulAsset>("configs/a.json");
  // Changes the registered object only; the authored asset must still read 0.
  ToolBox::Get<StatefulAsset>()->Counter = 5;
  EXPECT_EQ(authored->Counter, 0) << "the registry holds a private copy";
}

TEST(SceneStarter, SceneEndLetsEveryEntryFinishThenClearsEvenWhenOneFails) {
  Register();
  TestSupport::HeadlessEngine engine;
  engine.Assets().Write("configs/a.json", R"({"type": "CoreTests.StatefulAsset", "Label": "a", "FailDestroy": true})");
  engine.Assets().Write("configs/b.json",
                        R"({"type": "CoreTests.OtherAsset", "Label": "b", "FailDestroyWithAnInt": true})");
  engine.Assets().Write("configs/c.json", R"({"type": "CoreTests.ThirdAsset", "Label": "c"})");
  engine.LoadScene(R"({"objects": [{"name": "[SETUP]", "components": [{"type": "SceneStarter",
      "Tools": ["configs/a.json", "configs/b.json", "configs/c.json"]}]}]})");
  // Drops the three init entries written while loading.
  journal.clear();
  TestSupport::LogCapture logs;
  Engine::SceneManager::UnloadActiveScene();
  engine.Frames(1);
  // Each entry saw 3 in the registry, so it is cleared only after the last one was called,
  // although a and b both threw.
  EXPECT_EQ(journal, (std::vector<std::string>{"destroy a registry has 3", "destroy b registry has 3",
                                               "destroy c registry has 3"}));
  EXPECT_TRUE(logs.Contains("save failed"));
  EXPECT_TRUE(logs.Contains("not a std::exception"));
  EXPECT_TRUE(logs.Contains("Toolbox Clear"));
  EXPECT_FALSE(ToolBox::Has<StatefulAsset>());
}

namespace CoreTests {
// Asks for its own instance while it is being created.
class Reentrant : public Plovex::Common::MonoSingleton<Reentrant> {
 public:
  Reentrant* seenInAwake = nullptr;
  // Runs while the outer Instance call is still creating the object, so the instance has to be
  // known before that call returns. Otherwise this one would wait for it or create a second.
  void Awake() override { seenInAwake = Instance(); }
};
}  // namespace CoreTests

TEST(MonoSingleton, ACreationCallThatAsksForTheInstanceGetsThisOneWithoutDeadlock) {
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": []})");
  Reentrant* r = Reentrant::Instance();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->seenInAwake, r);
  std::vector<Reentrant*> all;
  Engine::FindObjectsOfType(all, true);
  // A single object shows that the nested call created none of its own.
  EXPECT_EQ(all.size(), 1u);
}

TEST(MonoSingleton, FindsOrCreatesOneInstanceAndNoneAfterQuit) {
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": []})");
  TestSupport::LogCapture logs;
  // The scene is empty, so this call has to create the object. It goes into the persistent scene
  // and takes the class name without its namespace.
  Single* s = Single::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Owner().Name(), "Single");
  EXPECT_EQ(s->Owner().GetScene(), &engine.Rt().PersistentScene());
  EXPECT_EQ(Single::Instance(), s);
  engine.Rt().Shutdown();
  // After shutdown a request gets null and a log line instead of a new object.
  EXPECT_EQ(Single::Instance(), nullptr);
  EXPECT_TRUE(logs.Contains("[Singleton] Instance 'CoreTests.Single' already destroyed on application quit."));
}

TEST(ToolBox, AComponentsEntryReadsAsNotFoundFromItsDestroyOnAndAnotherMayTakeItsPlace) {
  Register();
  TestSupport::HeadlessEngine engine;
  // The starter has no tools to register, but its scene end still runs the registry's pass over
  // the entries.
  engine.LoadScene(R"({"objects": [{"name": "[SETUP]", "components": [{"type": "SceneStarter"}]}]})");
  auto* first = Engine::CreateObject("first")->AddComponent<SelfRegistered>();
  ASSERT_EQ(ToolBox::Get<SelfRegistered>(), first);
  engine.Frames(1);
  // Only marks the object. It is freed during the next frame, and between the two a lookup must
  // already miss it.
  Engine::Destroy(&first->Owner());
  TestSupport::LogCapture logs;
  EXPECT_EQ(ToolBox::Get<SelfRegistered>(), nullptr) << "marked for destruction";
  EXPECT_TRUE(logs.Contains("ToolBox : not found CoreTests.SelfRegistered"));
  EXPECT_FALSE(ToolBox::Has<SelfRegistered>());
  engine.Frames(1);  // freed
  EXPECT_EQ(ToolBox::Get<SelfRegistered>(), nullptr);

  auto* second = Engine::CreateObject("second")->AddComponent<SelfRegistered>();
  EXPECT_EQ(ToolBox::Get<SelfRegistered>(), second) << "the destroyed entry does not refuse the new one";
  Engine::Destroy(&second->Owner());
  engine.Frames(1);
  Engine::SceneManager::UnloadActiveScene();
  engine.Frames(1);  // the scene end's pass must not call a freed service
  EXPECT_EQ(journal, (std::vector<std::string>{"destroyed first", "destroyed second"}))
      << "only their own destruction reached them, never the registry's pass";
}
