#pragma once
// A headless game over the menu fixture (tests/fixtures/menu): a six-level order (tutorial,
// two missions of one scene, a night level, a mission of another scene, a helicopter level)
// whose night and helicopter scenes are not in the build, the map and strip menus, small level
// scenes, every engine system, the analytics services recording into a sink, and an install
// attribution query the test answers. Runs offline unless a test says otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "platform/analytics/InstallAttribution.h"
#include "platform/net/Network.h"
#include "state/controllers/DataHelper.h"
#include "tests/services/analytics/AnalyticsWorld.h"
#include "ui/UITypes.h"

namespace MenuTests {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::filesystem::path FixtureRoot() {
  return std::filesystem::path(CORVANS_TEST_FIXTURES) / "menu";
}

// Holds the answer until the test gives it (or never does).
struct PendingAttribution : Platform::InstallAttribution {
  Answer pending;
  int asked = 0;
  void QueryAsync(Answer done) override {
    ++asked;
    pending = std::move(done);
  }
  void Reply(const std::string& text) {
    Answer done = std::move(pending);
    pending = nullptr;
    if (done) done(text);
  }
};

struct MenuWorld {
  TestSupport::TempDir data;
  AnalyticsTests::AnalyticsWorld analytics{false};
  TestSupport::HeadlessEngine engine{ReadFile(FixtureRoot() / "build.json")};
  std::unique_ptr<Engine::EngineSystems> systems;
  PendingAttribution attribution;

  MenuWorld() {
    Engine::RegisterEngineTypes();
    Corvans::RegisterUITypes();
    Platform::DataFolder::SetPath(data.Path());
    Platform::Preferences::Reload();
    Platform::Network::SetOffline(true);
    Platform::InstallAttribution::Use(&attribution);
    std::filesystem::copy(
        FixtureRoot(), engine.Assets().Path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    Engine::Screen::SetSize(1280, 720);
    systems = std::make_unique<Engine::EngineSystems>(engine.Rt());
  }
  ~MenuWorld() {
    Platform::InstallAttribution::Use(nullptr);
    Platform::Network::SetOffline(false);
  }

  // A player who has launched before (no install events), with this save.
  void ReturningPlayer(const std::string& saveJson) {
    Platform::Preferences::SetInt("session_id", 2);
    Platform::Preferences::SetString("session_id_time", "1");
    Platform::Preferences::Save();
    if (!saveJson.empty()) data.Write("save_DataGameState3.json", saveJson);
  }
  // The opened levels (completed or not) and the current one, over the initial record.
  static std::string Save(const std::vector<bool>& levels, int current, const std::string& levelState = "") {
    std::string list;
    for (bool c : levels)
      list += std::string(list.empty() ? "" : ", ") + "{\"Completed\": " + (c ? "true" : "false") + "}";
    return R"({"Money": 1500, "HardCurrency": 12, "CurrentLevel": )" + std::to_string(current) +
           R"(, "Levels": [)" + list + "]" + (levelState.empty() ? "" : R"(, "LevelState": )" + levelState) +
           R"(, "SkinsState": {"SkinStates": [{"Id": 0, "Opened": true}]}})";
  }

  void Open(const std::string& scene) {
    engine.Rt().LoadNow(*engine.Rt().Builds().ByName(scene));
    engine.Frames(1);
  }
  void Fetched() { Plovex::Common::ToolBox::Signals().Send(Corvans::Helpers::SignalRemoteConfigFetched{}); }
  // Frames until `done` holds, at most `limit`, each given a millisecond of real time for
  // work on other threads (asynchronous scene loads).
  bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void Seconds(float s) { engine.Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  std::string SceneName() { return engine.Rt().ActiveScene().Name(); }
  // By path from a root, inactive objects too.
  Engine::SceneObject& Get(const std::string& path) {
    Engine::Scene& scene = engine.Rt().ActiveScene();
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (size_t i = 0; i < scene.RootCount(); ++i) {
      Engine::SceneObject* r = scene.Root(i);
      if (r->Name() != root) continue;
      if (Engine::SceneObject* o = slash == std::string::npos ? r : r->Find(path.substr(slash + 1)))
        return *o;
    }
    throw std::runtime_error("no object at " + path);
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Get(path).GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component at " + path);
    return *c;
  }
  bool Active(const std::string& path) { return Get(path).ActiveInHierarchy(); }
  Corvans::Controllers::DataHelper& Data() {
    return *Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>();
  }

  Engine::UI::EventSystem& Events() { return Engine::UI::UISystem::Current()->Events(); }
  // A tap as a mouse gives it, through the input of the next frame.
  void Tap(Engine::Vector2 at) {
    Engine::Input::InjectPointerDown(Engine::Input::kMousePointerId, at);
    Engine::Input::InjectPointerUp(Engine::Input::kMousePointerId, at);
    engine.Frames(1);
  }
  bool TapButton(const std::string& path) {
    const bool hit = Events().TapObject(Get(path));
    engine.Frames(1);
    return hit;
  }
  Engine::Vector2 ScreenOf(const std::string& path) {
    Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(Get(path).GetTransform().Position());
    return {s.x, s.y};
  }
};

}  // namespace MenuTests
