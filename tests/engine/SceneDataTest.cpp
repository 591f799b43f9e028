/*
 * Exercises reading scenes, templates and assets from JSON, and what becomes of the results when
 * they are copied, switched or broken. Each test registers its types before anything is loaded,
 * then typically writes files into the headless engine's assets folder and compares the live
 * objects with the text. Two kinds of link run through the tests: a Ref finds an object or
 * component by path and is redirected inside a copy, while an AssetRef names a template or asset
 * by file and stays shared. Faulty data surfaces as a DataError, or as list entries when the
 * reader is given a list.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/data/DataError.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/Template.h"
#include "tests/engine/Recorder.h"
#include "tests/support/TestSupport.h"

using namespace EngineTests;

namespace {
// The soldier -> weapon -> bullet pack -> bullet chain of the game, reduced to its references.
class Bullet : public Engine::Component {
 public:
  // The template this bullet was made from; each bullet template names itself.
  Engine::AssetRef<Engine::Template> originalTemplate;
  float Speed = 40;
  static void Describe(Engine::TypeBuilder<Bullet>& t) {
    t.Field("originalTemplate", &Bullet::originalTemplate).Field("Speed", &Bullet::Speed);
  }
};

class BulletPack : public Engine::Asset {
 public:
  // The position in this list is the bullet's rank in the tests, so the order in the file matters.
  std::vector<Engine::AssetRef<Engine::Template>> LeveledBullets;
  static void Describe(Engine::TypeBuilder<BulletPack>& t) { t.Field("LeveledBullets", &BulletPack::LeveledBullets); }
};

class Weapon : public Engine::Asset {
 public:
  Engine::AssetRef<BulletPack> Pack;
  static void Describe(Engine::TypeBuilder<Weapon>& t) { t.Field("Pack", &Weapon::Pack); }
};

class Armed : public Engine::Component {
 public:
  Engine::AssetRef<Weapon> Gun;
  static void Describe(Engine::TypeBuilder<Armed>& t) { t.Field("Gun", &Armed::Gun); }
};

// Needed in addition to RegisterTestTypes and, like it, before a file that names these types is
// loaded.
void RegisterChainTypes() {
  Engine::TypeOf<Bullet>();
  Engine::TypeOf<BulletPack>();
  Engine::TypeOf<Weapon>();
  Engine::TypeOf<Armed>();
}

// Returns the text of the DataError raised while loading the template, so that callers can search
// it for fragments. Other kinds of exception pass through and fail the test.
std::string TemplateError(Engine::AssetDatabase& db, const std::string& path) {
  try {
    db.LoadTemplate(path);
  } catch (const Engine::DataError& e) {
    return e.what();
  }
  return "";
}

// The scene counterpart of TemplateError. The caller goes on using the same engine after a failed
// load.
std::string LoadError(TestSupport::HeadlessEngine& engine, const std::string& scene) {
  try {
    engine.LoadScene(scene);
  } catch (const Engine::DataError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(SceneData, ReferencesResolveByPathAndTemplatesCopyWithInternalReferencesRedirected) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  // Paths in a template start at the template's own root, so Soldier/Weapon names the child
  // whatever an instance is later called. The same path serves both fields: Target takes the
  // object and TargetRecorder the Recorder on it.
  engine.Assets().Write("templates/Soldier.json", R"({"object": {"name": "Soldier", "tag": "Enemy",
    "components": [{"type": "Linker", "Target": "Soldier/Weapon", "TargetRecorder": "Soldier/Weapon",
                    "Numbers": [1, 2, 3]}],
    "children": [{"name": "Weapon", "position": [0, 1, 0],
                  "components": [{"type": "Recorder", "Label": "W", "RecordUpdates": false}]}]}})");
  // Overrides are grouped by object path below the instance, then by component, then by field, and
  // touch this instance only. Pointer can name S1/Weapon because the instance's children already
  // exist when references are resolved.
  engine.LoadScene(R"({"objects": [
    {"name": "[SCENE]", "children": [{"name": "Squad"}]},
    {"template": "templates/Soldier.json", "name": "S1", "position": [5, 0, 0],
     "overrides": {"": {"Linker": {"Speed": 3}}, "Weapon": {"Recorder": {"Label": "W1"}}}},
    {"name": "Pointer", "components": [{"type": "Linker", "Target": "[SCENE]/Squad", "TargetRecorder": "S1/Weapon"}]}
  ]})");
  Engine::Scene& scene = engine.Rt().ActiveScene();
  Engine::SceneObject* s1 = scene.Find("S1");
  ASSERT_NE(s1, nullptr);
  auto* linker = s1->GetComponent<Linker>();
  EXPECT_EQ(s1->Tag(), "Enemy");
  // The override wins over the default of 1.5, while Numbers, which it does not mention, keeps the
  // template's list.
  EXPECT_EQ(linker->Speed, 3.0f);
  EXPECT_EQ(linker->Numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(linker->Target.Get(), s1->Find("Weapon")) << "points into the copy, not the prototype";
  EXPECT_EQ(linker->TargetRecorder->Label, "W1");
  // The instance stands at (5, 0, 0) and Weapon one unit above it, which adds up to (5, 1, 0).
  EXPECT_EQ(s1->Find("Weapon")->GetTransform().Position(), Engine::Vector3(5, 1, 0));
  auto* pointer = scene.Find("Pointer")->GetComponent<Linker>();
  EXPECT_EQ(pointer->Target.Get(), scene.Find("[SCENE]/Squad"));
  EXPECT_EQ(pointer->TargetRecorder.Get(), linker->TargetRecorder.Get());

  // A run-time copy of the template is independent of the authored one and of the first copy.
  auto tmpl = engine.Rt().Assets().LoadTemplate("templates/Soldier.json");
  Engine::SceneObject* s2 = Engine::Instantiate(*tmpl, {0, 0, 9}, Engine::Quaternion::Identity());
  // The template file sets no Speed, so this is the default of Linker. A 3 here would mean that
  // the override of S1 had leaked into the prototype.
  EXPECT_EQ(s2->GetComponent<Linker>()->Speed, 1.5f);
  EXPECT_EQ(s2->GetComponent<Linker>()->Target.Get(), s2->Find("Weapon"));
  EXPECT_EQ(s2->GetTransform().Position(), Engine::Vector3(0, 0, 9));
}

// Follows the soldier to the rifle, the pack and both bullets, each of which refers back to its
// own template. Such a cycle can be loaded because a reference needs only one shared object per
// file, not a nested copy.
TEST(SceneData, TemplatesMayReferToThemselvesAlongTheirChains) {
  RegisterTestTypes();
  RegisterChainTypes();
  TestSupport::HeadlessEngine engine;
  engine.Assets().Write("templates/Soldier.json",
                        R"({"object": {"name": "Soldier", "components": [{"type": "Armed", "Gun": "items/Rifle.json"}]}})");
  engine.Assets().Write("items/Rifle.json", R"({"type": "Weapon", "Pack": "items/Pack.json"})");
  engine.Assets().Write("items/Pack.json", R"({"type": "BulletPack",
    "LeveledBullets": ["templates/Bullet0.json", "templates/Bullet1.json"]})");
  for (int rank : {0, 1}) {
    std::string name = "Bullet" + std::to_string(rank);
    // The raw strings are cut around the name, which goes in twice: as the object's name and
    // within the path of its self-reference.
    engine.Assets().Write("templates/" + name + ".json", R"({"object": {"name": ")" + name + R"(",
      "components": [{"type": "Bullet", "originalTemplate": "templates/)" + name + R"(.json"}]}})");
  }
  // The scene names only the soldier; the weapon, the pack and the bullets are reached through its
  // references.
  engine.LoadScene(R"({"objects": [{"template": "templates/Soldier.json", "name": "S1"}]})");

  Engine::SceneObject* s1 = engine.Rt().ActiveScene().Find("S1");
  ASSERT_NE(s1, nullptr);
  const BulletPack& pack = *s1->GetComponent<Armed>()->Gun->Pack;
  ASSERT_EQ(pack.LeveledBullets.size(), 2u);
  for (int rank : {0, 1}) {
    std::string path = "templates/Bullet" + std::to_string(rank) + ".json";
    // Asking by path must return the very object the pack points at, since the checks below
    // compare pointers.
    std::shared_ptr<Engine::Template> bullet = engine.Rt().Assets().LoadTemplate(path);
    EXPECT_EQ(pack.LeveledBullets[rank].Get(), bullet.get()) << "one shared template per file";
    EXPECT_EQ(bullet->Prototype().Name(), "Bullet" + std::to_string(rank)) << "the reference sees the whole tree";
    EXPECT_EQ(bullet->Prototype().GetComponent<Bullet>()->originalTemplate.Get(), bullet.get());
    Engine::SceneObject* shot = Engine::Instantiate(*bullet, {0, 0, 0}, Engine::Quaternion::Identity());
    // An AssetRef in a copy still names the shared template, unlike a Ref, which would be
    // redirected into the copy.
    EXPECT_EQ(shot->GetComponent<Bullet>()->originalTemplate.Get(), bullet.get()) << "copies keep the pool key";
  }
}

TEST(SceneData, TemplatesHoldingInstancesOfThemselvesAreRefusedAndLeaveNothingHalfRead) {
  RegisterTestTypes();
  RegisterChainTypes();
  TestSupport::HeadlessEngine engine;
  Engine::AssetDatabase& db = engine.Rt().Assets();
  // A child with a template key is a nested instance, not a reference, so expanding this one would
  // never end.
  engine.Assets().Write("templates/Loop.json",
                        R"({"object": {"name": "Loop", "children": [{"template": "templates/Loop.json"}]}})");
  engine.Assets().Write("templates/A.json", R"({"object": {"name": "A", "children": [{"template": "templates/B.json"}]}})");
  engine.Assets().Write("templates/B.json", R"({"object": {"name": "B", "children": [{"template": "templates/A.json"}]}})");
  // Refers to itself, then fails on a later field.
  engine.Assets().Write("templates/Broken.json", R"({"object": {"name": "Broken", "components": [
    {"type": "Bullet", "originalTemplate": "templates/Broken.json", "Speed": "fast"}]}})");
  // For a cycle the expected fragment is the chain from the requested template to the point where
  // one repeats.
  struct Case {
    const char* path;
    const char* error;
  } cases[] = {
      {"templates/Loop.json", "cannot hold an instance of itself (templates/Loop.json -> templates/Loop.json)"},
      {"templates/A.json", "(templates/A.json -> templates/B.json -> templates/A.json)"},
      {"templates/Broken.json", "component 'Bullet', field 'Speed': expected a number"},
  };
  for (const Case& c : cases) {
    // The second attempt shows that the failed read was not kept: a half-read template left in the
    // database could be returned without an error.
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string error = TemplateError(db, c.path);
      EXPECT_NE(error.find(c.error), std::string::npos) << "attempt " << attempt << ": " << error;
    }
  }
  // Entering the same loop at B gives the chain as seen from B, and the scene itself is not a link
  // in it.
  std::string fromScene = LoadError(engine, R"({"objects": [{"template": "templates/B.json"}]})");
  EXPECT_NE(fromScene.find("(templates/B.json -> templates/A.json -> templates/B.json)"), std::string::npos) << fromScene;
}

TEST(SceneData, BrokenDataNamesFileObjectAndField) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  // Every listed fragment must occur in the message. A nested object is named by its full path, as
  // in A/B, and a list entry by its index from zero, so 2.5 in [1, 2.5] is reported as Numbers[1].
  struct Case {
    const char* scene;
    std::vector<std::string> expected;
  } cases[] = {
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Linker", "Speed": "fast"}]}]}]})",
       {"<memory>: object 'A/B', component 'Linker', field 'Speed': expected a number"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "Numbers": [1, 2.5]}]}]})",
       {"field 'Numbers[1]'", "whole number"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "Sped": 1}]}]})",
       {"object 'A'", "unknown field 'Sped'"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
       {"component 'NoSuchThing'", "unknown component type"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "Target": "Nowhere/X"}]}]})",
       {"field 'Target'", "no object at path 'Nowhere/X'"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "TargetRecorder": "A"}]}]})",
       {"has no EngineTests.Recorder"}},
      {R"({"objects": [{"name": "A", "colour": 1}]})", {"unknown key 'colour'"}},
      {R"({"objects": [{"template": "templates/Missing.json"}]})", {"templates/Missing.json: cannot open"}},
      {R"({"objects": [{"template": "../outside.json"}]})", {"may not leave the assets folder"}},
  };
  // The cases share one engine, so a refused scene must leave it able to read the next one.
  for (const Case& c : cases) {
    std::string error = LoadError(engine, c.scene);
    for (const std::string& fragment : c.expected) EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

// A tool that lists every fault reads on past each one: the fault is noted where it is, the
// broken field, list entry, component, template instance or reference is left out, and the
// rest of the file loads.
TEST(SceneData, ACollectingReadNotesEveryFaultAndLoadsTheRest) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  // The target B of the first Linker is a forward reference: B is the last root, so the path can
  // be resolved only after the whole tree is read.
  Engine::Json doc = Engine::Json::parse(R"({"objects": [
      {"name": "A", "components": [{"type": "Linker", "Speed": "fast", "Numbers": [1, 2.5, 3], "Target": "B"},
                                   {"type": "NoSuchThing"}, {"type": "Linker", "Target": "Nowhere"}]},
      {"template": "templates/Missing.json", "name": "Hole", "children": [{"name": "Inside"}]},
      {"name": "B"}]})");
  std::vector<std::string> errors;
  // Given a list, the reader appends each fault to it and carries on instead of throwing at the
  // first one.
  Engine::SceneReader reader(engine.Rt().Assets(), &errors);
  auto roots = reader.ReadScene(doc, "scene.json");
  // The reference to Nowhere comes last although it stands before the missing template in the
  // file, because references are resolved once the objects have been read.
  std::vector<std::string> expected = {
      "scene.json: object 'A', component 'Linker', field 'Speed': expected a number",
      "scene.json: object 'A', component 'Linker', field 'Numbers[1]'",
      "scene.json: object 'A', component 'NoSuchThing': unknown component type",
      "scene.json: object 'Hole': templates/Missing.json: cannot open",
      "scene.json: object 'A', component 'Linker', field 'Target': no object at path 'Nowhere'",
  };
  // The counts must agree before the loop pairs the two lists by index.
  ASSERT_EQ(errors.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
  ASSERT_EQ(roots.size(), 3u);
  // Object A holds two Linkers, and this is the first, the one with the broken Speed.
  auto* linker = roots[0]->GetComponent<Linker>();
  ASSERT_NE(linker, nullptr);
  EXPECT_FLOAT_EQ(linker->Speed, 1.5f) << "the broken field keeps its default";
  // The broken entry keeps its slot, so 3 stays at index 2 instead of moving up.
  EXPECT_EQ(linker->Numbers, (std::vector<int>{1, 0, 3})) << "and so does the broken entry";
  EXPECT_EQ(linker->Target.Get(), roots[2].get()) << "the fields after it are read";
  EXPECT_NE(roots[1]->Find("Inside"), nullptr) << "the missing template's instance stands as an empty object";
}

TEST(SceneData, AsyncLoadParsesAwayFromTheFrameAndSwitchesWhenAllowed) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine(R"({"scenes": [{"name": "One", "file": "one.json"}, {"name": "Two", "file": "two.json"}]})");
  engine.Assets().Write("one.json", R"({"objects": [{"name": "First"}]})");
  engine.Assets().Write("two.json", R"({"objects": [{"name": "Second"}]})");
  // Loads at once, so that One is already active when the asynchronous request is made.
  engine.Rt().LoadNow(*engine.Rt().Builds().ByName("One"));
  auto op = Engine::SceneManager::LoadSceneAsync("Two");
  // Set before the first frame, so that the switch cannot happen while the loop below is polling.
  op->allowSceneActivation = false;
  // Frames advances simulated time only, so the sleep gives the background parse real time to
  // finish. The limit of 2000 turns keeps a stalled load from hanging the test.
  for (int i = 0; i < 2000 && op->Progress() < 0.9f; ++i) {
    engine.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Progress stops at 0.9 while activation is held back, and a single frame completes the load
  // once it is allowed.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "One") << "the old scene runs until activation";
  op->allowSceneActivation = true;
  engine.Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Two");
  EXPECT_NE(Engine::FindObject("Second"), nullptr);
  // Neither request matches the two listed scenes. The plain call returns false, while the
  // asynchronous one returns an operation marked as failed, so the caller still has an object to
  // ask.
  EXPECT_FALSE(Engine::SceneManager::LoadScene("Three"));
  EXPECT_TRUE(Engine::SceneManager::LoadSceneAsync(7)->Failed());
}

TEST(SceneData, SurvivorsOutliveSceneLoadsAndSecondLoadRequestWins) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine(R"({"scenes": [{"name": "One", "file": "one.json"}, {"name": "Two", "file": "two.json"}]})");
  engine.Assets().Write("one.json", R"({"objects": [{"name": "Keep"}, {"name": "Drop"}]})");
  engine.Assets().Write("two.json", R"({"objects": []})");
  engine.Rt().LoadNow(*engine.Rt().Builds().ByIndex(0));
  Engine::SceneObject* keep = Engine::FindObject("Keep");
  Engine::DontDestroyOnLoad(keep);
  TestSupport::LogCapture logs;
  // Both requests are made before a frame runs, and the switch waits for the frame, so only the
  // later one takes effect.
  Engine::SceneManager::LoadScene(0);
  Engine::SceneManager::LoadScene("Two");
  engine.Frames(1);
  EXPECT_TRUE(logs.Contains("replaced by 'Two'"));
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Two");
  // Comparing the pointer shows that the object itself was carried over and not rebuilt from its
  // file.
  EXPECT_EQ(Engine::FindObject("Keep"), keep);
  EXPECT_EQ(Engine::FindObject("Drop"), nullptr);
}

TEST(SceneData, AssetClonesCopyValuesAndShareAssetReferences) {
  RegisterTestTypes();
  TestSupport::HeadlessEngine engine;
  // The two configs refer to each other. One gives its type by the short name and the other with
  // the namespace, and both forms are accepted.
  engine.Assets().Write("configs/b.json", R"({"type": "TestConfig", "Other": "configs/a.json"})");
  engine.Assets().Write("configs/a.json", R"({"type": "EngineTests.TestConfig",
    "Record": {"A": 7, "Names": ["x", "y"]}, "Records": [{"A": 2}, {}], "Other": "configs/b.json",
    "Big": 9007199254740993, "Tint": "#FF800080"})");
  auto a = engine.Rt().Assets().Load<TestConfig>("configs/a.json");
  EXPECT_EQ(a->Other->Other.Get(), a.get()) << "assets that refer to each other share one copy";
  // This is 2 to the power of 53 plus 1, which a double would round to 9007199254740992, so the
  // number must be read as an integer.
  EXPECT_EQ(a->Big, 9007199254740993LL);
  EXPECT_NEAR(a->Tint.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(a->Records.size(), 2u);
  EXPECT_EQ(a->Records[1].A, 1) << "a field missing from the file keeps its default";

  // The cast is valid because a clone has the type of its source. Nested records and lists are
  // copied by value, so the edits below stay in the copy.
  auto copy = std::static_pointer_cast<TestConfig>(a->Clone());
  copy->Record.Names.push_back("z");
  copy->Records[0].A = 99;
  EXPECT_EQ(a->Record.Names.size(), 2u);
  EXPECT_EQ(a->Records[0].A, 2);
  EXPECT_EQ(copy->Other.Get(), a->Other.Get());
  // The clone keeps its source's path, so the path alone does not tell it from the shared asset.
  EXPECT_EQ(copy->Path(), "configs/a.json");

  engine.Assets().Write("bad.json", R"({"type": "Nope"})");
  // The text ends right after the colon, so parsing fails before a type can be looked up.
  engine.Assets().Write("notjson.json", R"({"type": )");
  EXPECT_THROW(engine.Rt().Assets().Load("bad.json"), Engine::DataError);
  try {
    engine.Rt().Assets().Load("notjson.json");
    FAIL();
  } catch (const Engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("notjson.json: invalid JSON"), std::string::npos);
  }
}
