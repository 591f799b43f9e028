#pragma once
// A headless engine with every frame system over a copy of the game's assets (tests overwrite
// single files in the copy), a temporary data folder, and fixture components that stand in
// for the squad, the enemy bases and their roads where the level controller calls them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppTypes.h"
#include "battle/BattleTypes.h"
#include "battle/controllers/ILevelEnemyBase.h"
#include "battle/controllers/ILevelRoad.h"
#include "battle/controllers/ILevelSquad.h"
#include "core/registry/ToolBox.h"
#include "engine/EngineSystems.h"
#include "engine/audio/AudioBackend.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/localization/Localization.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/Preferences.h"
#include "platform/analytics/AnalyticsRecorders.h"
#include "services/analytics/Analytics.h"
#include "state/data/DataLevelState.h"
#include "tests/support/TestSupport.h"

namespace BattleTests {

// A road that remembers what it was told.
class FixtureRoad : public Engine::Component, public Corvans::Controllers::ILevelRoad {
 public:
  int calls = 0;
  bool forward = false;
  static void Describe(Engine::TypeBuilder<FixtureRoad>&) {}
  void SetGoForward(bool state) override {
    ++calls;
    forward = state;
  }
};

// An enemy base as the level controller sees it: its respawn point, its road, its record, and
// whether its placed enemies are alive.
class FixtureEnemyBase : public Engine::Component, public Corvans::Controllers::ILevelEnemyBase {
 public:
  Engine::Ref<FixtureRoad> RetreatRoad;
  Corvans::Data::DataEnemyBase* record = nullptr;
  int reward = -1;
  int activeCalls = 0;
  bool staticEnemiesActive = false;

  static void Describe(Engine::TypeBuilder<FixtureEnemyBase>& t) { t.Field("RetreatRoad", &FixtureEnemyBase::RetreatRoad); }
  void Init(Corvans::Data::DataEnemyBase& r, const Corvans::Configs::ConfigBalance&, int allEnemyReward) override {
    record = &r;
    reward = allEnemyReward;
  }
  void UpdateStaticEnemiesActiveState(bool isActive) override {
    ++activeCalls;
    staticEnemiesActive = isActive;
  }
  Engine::SceneObject* GetRespawnPoint() const override { return Owner().Find("RespawnPoint"); }
  Corvans::Controllers::ILevelRoad* GetRetreatRoad() const override { return RetreatRoad.Get(); }
  bool IsSimpleBase() const override { return Owner().Name() == "Base 1"; }
  bool HasBoss() const override { return Owner().Name() == "Base 3"; }
};

// A squad that goes where it is sent, at once.
class FixtureSquad : public Engine::Component, public Corvans::Controllers::ILevelSquad {
 public:
  std::vector<Engine::Vector3> moves;
  static void Describe(Engine::TypeBuilder<FixtureSquad>&) {}
  void MoveGroupTo(const Engine::Vector3& position, const Engine::Quaternion& rotation) override {
    moves.push_back(position);
    GetTransform().SetPositionAndRotation(position, rotation);
  }

  // What the camera rig reads: soldiers are the object's children, authored as fixture
  // objects; a test marks them dead, gives them enemies and says whether the squad is inside.
  bool inside = false;
  std::vector<bool> dead;
  std::vector<std::vector<Engine::Ref<Engine::SceneObject>>> nearEnemies;
  bool InsideEnemyBase() const override { return inside; }
  bool HasNearEnemies() const override {
    for (const auto& list : nearEnemies)
      if (!list.empty()) return true;
    return false;
  }
  size_t SoldierCount() const override { return Owner().ChildCount(); }
  Corvans::Controllers::SquadSoldierView Soldier(size_t i) const override {
    return {Owner().Child(i), i < dead.size() && dead[i], i < nearEnemies.size() ? &nearEnemies[i] : nullptr};
  }
};

// The level events the analytics services were given, as short labels ("StartLevel",
// "StartSubLevel restarted", "TutorialTap"), from the app-events service's records.
struct RecordingAnalytics : Platform::EventSink {
  std::vector<std::string> events;
  void Push(const Platform::EventRecord& r) override {
    if (r.Service != "app_events") return;
    static const std::pair<const char*, const char*> kLabels[] = {
        {"game_start_level", "StartLevel"}, {"game_start_sublevel", "StartSubLevel"}, {"tutorial_complete_step_tap", "TutorialTap"}};
    for (auto [name, label] : kLabels)
      if (r.Name == name) {
        const bool restarted = std::string_view(r.Parameters).find("\"is_restarted\":true") != std::string_view::npos;
        events.push_back(std::string(label) + (restarted ? " restarted" : ""));
      }
  }
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BattleWorld {
  TestSupport::TempDir data;
  TestSupport::HeadlessEngine engine;
  std::unique_ptr<Engine::EngineSystems> systems;
  RecordingAnalytics analytics;
  Platform::AnalyticsRecorders recorders{{&analytics}};

  // `audio`: the sound backend the engine plays through (null: the silent one).
  explicit BattleWorld(uint64_t seed = 1, std::unique_ptr<Engine::AudioBackend> audio = nullptr) : engine("", seed) {
    // The game's scenes name every part of the game, its placeholders included.
    Corvans::App::RegisterAppTypes();
    Engine::TypeOf<FixtureRoad>();
    Engine::TypeOf<FixtureEnemyBase>();
    Engine::TypeOf<FixtureSquad>();
    std::filesystem::copy(std::string(CORVANS_SOURCE_DIR) + "/assets", engine.Assets().Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    for (const char* scene : {"Startup", "Menu", "Tutorial", "Campaign_01"})
      engine.Rt().MutableBuilds().Add(scene, std::string("scenes/") + scene + ".json");
    Platform::DataFolder::SetPath(data.Path());
    Platform::Preferences::Reload();
    recorders.Services().Metrics->Activate({"35010959-4cb9-4b6b-b872-ea7584a95830"});
    Corvans::Controllers::Analytics::UseServices(&recorders.Services());
    Engine::EngineSystems::Options options;
    options.audioBackend = std::move(audio);
    systems = std::make_unique<Engine::EngineSystems>(engine.Rt(), std::move(options));
  }
  ~BattleWorld() {
    Corvans::Controllers::Analytics::UseServices(nullptr);
    engine.Rt().Shutdown();
    systems.reset();
  }

  // The saved game the next scene loads (a partial record: the rest takes its defaults).
  // Written after whatever the game still has queued for the disk.
  void Save(const std::string& json) {
    Platform::DiskWriter::Flush();
    data.Write("save_DataGameState3.json", json);
  }
  void Open(const std::string& scene) { engine.Rt().LoadNow(*engine.Rt().Builds().ByName(scene)); }
  // A scene of tests/fixtures/battle/, loaded under `name`.
  void OpenFixture(const std::string& file, const std::string& name) {
    engine.LoadScene(ReadFile(std::string(CORVANS_TEST_FIXTURES) + "/battle/" + file), name);
  }
  void Frames(int n) { engine.Frames(n); }
  Engine::SceneObject& Find(const std::string& path) {
    Engine::SceneObject* o = engine.Rt().ActiveScene().Find(path);
    if (o == nullptr) throw std::runtime_error("no active object at " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Find(path).GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component at " + path);
    return *c;
  }
};

}  // namespace BattleTests
