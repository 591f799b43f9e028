#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "engine/EngineSystems.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Application.h"
#include "engine/time/Clock.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvents.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestSupport.h"

namespace {
const std::string kAssets = std::string(CORVANS_SOURCE_DIR) + "/assets";

// The game's own scenes as the executable runs them, headless or in a window drawn by the GPU
// renderer. Returns the heap allocations of the main thread over `counted` frames after
// `warm` frames of warming up.
uint64_t SteadyAllocations(const std::string& scene, Engine::Window* window, int warm, int counted,
                           const char* save) {
  TestSupport::TempDir data;
  Platform::DataFolder::SetPath(data.Path());
  Platform::Preferences::Reload();
  if (save != nullptr) {
    // A player who has launched before, so the menu shows the map rather than starting the
    // tutorial level for a new one.
    data.Write("save_DataGameState3.json", save);
    Platform::Preferences::SetInt("session_id", 2);
    Platform::Preferences::SetString("session_id_time", "1");
  }
  Corvans::App::RegisterAppTypes();
  Engine::Application::SetHeadless(window == nullptr);
  Engine::RuntimeOptions o;
  o.assetsRoot = kAssets;
  o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
  Engine::Runtime rt(std::move(o));
  Engine::EngineSystems systems(rt);
  std::unique_ptr<Engine::WindowEvents> events;
  std::unique_ptr<Engine::Gl::GlRenderer> renderer;
  if (window) {
    events = std::make_unique<Engine::WindowEvents>(rt);
    events->SetSize(window->Width(), window->Height(), window->PixelWidth(), window->PixelHeight());
    std::string error;
    renderer = Engine::Gl::GlRenderer::Create(rt, error);
    EXPECT_NE(renderer, nullptr) << error;
  }
  rt.LoadNow(*rt.Builds().ByIndexOrName(scene));
  auto frame = [&] {
    if (window) window->PumpEvents(*events);
    rt.Tick();
    if (window) window->Present();
  };
  for (int i = 0; i < warm; ++i)
    frame();
  TestSupport::AllocationCounter counter;
  for (int i = 0; i < counted; ++i)
    frame();
  const uint64_t allocations = counter.Count();
  EXPECT_EQ(rt.ActiveScene().Name(), scene) << "still the same scene: these were steady frames";
  renderer.reset();
  return allocations;
}

// Warmed up until what a scene shows has been seen once (the fight's counter has shown every
// digit by five seconds); the start-up scene opens the menu after five seconds, so it is
// counted before that.
struct SceneRun {
  const char* name;
  int warm;
  const char* save = nullptr;  // the saved game, when not a new one
};
constexpr const char* kAfterTheTutorial = R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})";
// LevelPreview is left out: a scripted walk through the interface, every few seconds it opens
// something new, so it has no steady frames to count.
constexpr const char* kOnTheNightLevel =
    R"({"CurrentLevel": 5, "Levels": [{"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": false}]})";
constexpr const char* kOnTheHelicopterLevel =
    R"({"CurrentLevel": 8, "Levels": [{"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": true}, {"Completed": false}]})";
// The bonus missions are warmed past their opening walk or flight and the intro, the night
// one until each patrol has turned once: the patrols walk, the countdown waits for the first
// press.
constexpr SceneRun kScenes[] = {{"Startup", 60}, {"Menu", 300, kAfterTheTutorial}, {"Demo", 300}, {"Tutorial", 480}, {"Campaign_01", 300, kAfterTheTutorial}, {"BenchFight", 300},
                                {"Night_01", 900, kOnTheNightLevel}, {"Helicopter_01", 600, kOnTheHelicopterLevel}};
}  // namespace

// Once a scene has settled, a frame of the game's own code allocates nothing, whatever the
// scene (its logging included: lines below the active level build no string).
TEST(SteadyFrames, EveryScenesFramesAllocateNothingHeadless) {
  for (const SceneRun& s : kScenes)
    EXPECT_EQ(SteadyAllocations(s.name, nullptr, s.warm, 120, s.save), 0u) << s.name;
}

TEST(SteadyFrames, EveryScenesFramesAllocateNothingInAWindow) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  std::string reason;
  std::unique_ptr<Engine::Window> window = Engine::Window::Open({}, reason);
  ASSERT_NE(window, nullptr) << reason;
  for (const SceneRun& s : kScenes)
    EXPECT_EQ(SteadyAllocations(s.name, window.get(), s.warm, 120, s.save), 0u) << s.name;
}
