#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/GameWindow.h"
#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Application.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestSupport.h"

namespace {
// Closes the game's window from inside, as the player's click on its close button does.
class CloseAtFrame : public Engine::Component {
 public:
  int frame = 0;
  int closeAt = 5;
  std::vector<std::string>* calls = nullptr;
  void Update() override {
    if (++frame != closeAt) return;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
  }
  void OnApplicationQuit() override { calls->push_back("quit"); }
  void OnDestroy() override { calls->push_back("destroy"); }
};
}  // namespace

// Closing the window ends the loop before another frame runs; the runtime's shutdown then
// ends the scene (where the game saves) as the runner does on its way out.
TEST(WindowClose, ClosingTheWindowEndsTheLoopAndTheScene) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  std::string reason;
  std::unique_ptr<Corvans::App::GameWindow> window = Corvans::App::GameWindow::Open(1280, 720, reason);
  ASSERT_NE(window, nullptr) << reason;

  Engine::RegisterEngineTypes();
  Engine::Application::ClearQuitRequest();
  TestSupport::HeadlessEngine engine;
  Engine::EngineSystems systems(engine.Rt());
  std::string error;
  ASSERT_TRUE(window->Attach(engine.Rt(), error)) << error;
  engine.LoadScene(R"({"objects": [{"name": "Game"}]})");
  std::vector<std::string> calls;
  auto* closer = Engine::FindObject("Game")->AddComponent<CloseAtFrame>();
  closer->calls = &calls;

  std::atomic<bool> interrupted{false};
  Corvans::App::RunFrames(engine.Rt(), *window, {1000, true, window->VsyncRate()}, interrupted, nullptr);
  EXPECT_TRUE(Engine::Application::QuitRequested());
  EXPECT_EQ(closer->frame, 5) << "the frame after the close event never runs";
  engine.Rt().Shutdown();
  EXPECT_EQ(calls, (std::vector<std::string>{"quit", "destroy"}));
  window->Detach();
  Engine::Application::ClearQuitRequest();
}
