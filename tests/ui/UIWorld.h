#pragma once
// The game's real assets and configuration in a temporary assets folder, a temporary data
// folder, every engine system (the interface, tweens, animators, input) and a small build
// list: a start scene, a menu that only loads the game state, and level scenes that hold the
// level interface over a FixtureLevel and a FixtureSquad. Tests reach the interface through
// its real buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "battle/BattleTypes.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/EngineSystems.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "state/controllers/DataHelper.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/FixtureLevel.h"
#include "tests/ui/FixtureSquad.h"
#include "ui/UITypes.h"

namespace UITests {

inline const char* kBuildList = R"({"scenes": [
  {"name": "Startup", "file": "scenes/FixtureStart.json"},
  {"name": "Menu", "file": "scenes/FixtureMenu.json"},
  {"name": "Tutorial", "file": "scenes/FixtureLevel.json"},
  {"name": "Campaign_01", "file": "scenes/FixtureLevel.json"},
  {"name": "Campaign_02", "file": "scenes/FixtureLevel.json"}]})";

struct UIWorld {
  TestSupport::TempDir data;
  TestSupport::HeadlessEngine engine{kBuildList};
  std::unique_ptr<Engine::EngineSystems> systems;

  // `bases`: the level's bases as JSON records ({"Simple": ..., "Boss": ...}).
  explicit UIWorld(int width = 1280, int height = 720,
                   const std::string& bases = R"([{}, {"Simple": true}, {"Boss": true}])",
                   bool bonus = false) {
    Corvans::RegisterUITypes();
    // The game settings name the battle's templates (healing point, retreat arrow).
    Corvans::RegisterBattleTypes();
    Engine::TypeOf<FixtureLevel>();
    Engine::TypeOf<FixtureSquad>();
    Platform::DataFolder::SetPath(data.Path());
    Platform::Preferences::Reload();
    Engine::Screen::SetSize(width, height);
    const std::filesystem::path root = engine.Assets().Path();
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVANS_SOURCE_DIR) + "/assets"))
      if (entry.path().filename() != "build.json")
        std::filesystem::copy(entry.path(), root / entry.path().filename(),
                              std::filesystem::copy_options::recursive);
    engine.Assets().Write("scenes/FixtureStart.json", R"({"objects": []})");
    engine.Assets().Write("scenes/FixtureMenu.json", R"({"objects": [{"name": "[SETUP]", "components": [
      {"type": "SceneStarter", "CommonTools": "configs/CommonTools.json"}]}]})");
    engine.Assets().Write("scenes/FixtureLevel.json", R"({"objects": [
      {"name": "[SETUP]", "components": [{"type": "SceneStarter", "CommonTools": "configs/CommonTools.json"},
        {"type": "SessionData"}, {"type": "UITests.FixtureLevel", "BonusLevel": )" +
                                                          std::string(bonus ? "true" : "false") +
                                                          R"(, "Bases": )" + bases + R"(},
        {"type": "UITests.FixtureSquad"}]},
      {"name": "[SERVICES]", "components": [{"type": "AdService"}]},
      {"template": "ui/LevelInterface.json"}]})");
    systems = std::make_unique<Engine::EngineSystems>(engine.Rt());
  }
  ~UIWorld() {
    Engine::SceneManager::UnloadActiveScene();
    engine.Frames(1);
    systems.reset();
  }

  // Loads the game state in the menu, lets `edit` change it, and leaves (saving it).
  void Prepare(const std::function<void(Corvans::Data::DataGameState3&)>& edit) {
    Load("Menu");
    edit(Data().GameState());
    Engine::SceneManager::UnloadActiveScene();
    engine.Frames(1);
  }
  // Campaign level `level` in progress (the levels before it completed, the upgrades tutorial
  // done) as `edit` leaves it, played past its intro to the game screen.
  void PlayLevel(int level, const std::function<void(Corvans::Data::DataGameState3&)>& edit) {
    Prepare([&](Corvans::Data::DataGameState3& s) {
      s.Levels.assign(static_cast<size_t>(level + 1), {true});
      s.Levels.back().Completed = false;
      s.CurrentLevel = level;
      s.LevelState.LevelIndex = level;
      s.TutorialState.TutorialUpgrades = 3;
      edit(s);
    });
    Play();
    Send(Corvans::SignalUIHideDialogUpgrades{});
  }
  void Load(const std::string& scene) {
    Engine::SceneManager::LoadScene(scene);
    engine.Frames(1);
  }
  // A level scene, run until its intro shows the go button (or closed by itself).
  void StartLevel(const std::string& scene = "Campaign_01") {
    Load(scene);
    Seconds(3.1f);
  }
  // A level scene past its intro: the go button tapped, or the intro closed by itself.
  void Play(const std::string& scene = "Campaign_01") {
    StartLevel(scene);
    if (Shown("LoadingScreen/Body/Panel/ButtonGo")) {
      EXPECT_TRUE(Tap("LoadingScreen/Body/Panel/ButtonGo"));
    } else {
      Seconds(2.1f);
    }
    EXPECT_FALSE(Shown("LoadingScreen/Body"));
  }
  void Frames(int n) { engine.Frames(n); }
  Engine::UI::UISystem& ui() { return *Engine::UI::UISystem::Current(); }
  // Frames until `scene` is the active scene: asynchronous loads parse on a worker thread.
  bool WaitForScene(const std::string& scene) {
    for (int i = 0; i < 2000 && SceneName() != scene; ++i) {
      engine.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return SceneName() == scene;
  }
  void Seconds(float s) { engine.Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  std::string SceneName() { return engine.Rt().ActiveScene().Name(); }

  Corvans::Controllers::DataHelper& Data() {
    return *Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>();
  }
  FixtureLevel& Level() { return *Find("[SETUP]")->GetComponent<FixtureLevel>(); }
  FixtureSquad& Squad() { return *Find("[SETUP]")->GetComponent<FixtureSquad>(); }

  Engine::SceneObject* Find(const std::string& path) { return engine.Rt().ActiveScene().Find(path); }
  // Interface objects shown or hidden.
  Engine::SceneObject& UI(const std::string& path) {
    Engine::SceneObject* root = Find("LevelInterface");
    Engine::SceneObject* o = root != nullptr ? root->Find(path) : nullptr;
    if (o == nullptr) throw std::runtime_error("no interface object at " + path);
    return *o;
  }
  bool Shown(const std::string& path) { return UI(path).ActiveInHierarchy(); }
  std::string TextOf(const std::string& path) { return UI(path).GetComponent<Engine::UI::Text>()->GetText(); }
  template <class T>
  T& Get(const std::string& path) {
    T* c = UI(path).GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component at " + path);
    return *c;
  }
  // Taps the object's centre through the event system; false when something else is hit
  // there (hidden, covered, not a target).
  bool Tap(const std::string& path) { return Engine::UI::UISystem::Current()->Events().TapObject(UI(path)); }

  template <class S>
  void Send(const S& signal) {
    Plovex::Common::ToolBox::Signals().Send(signal);
  }
};

// Counts the signals of one type while it lives.
template <class S>
struct Heard : Plovex::Common::IReceive<S> {
  std::vector<S> signals;
  Heard() { Plovex::Common::ToolBox::Signals().Add(*this); }
  ~Heard() override { Plovex::Common::ToolBox::Signals().Remove(*this); }
  void HandleSignal(const S& s) override { signals.push_back(s); }
  size_t Count() const { return signals.size(); }
};

}  // namespace UITests
