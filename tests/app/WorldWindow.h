#pragma once
// A real window showing a test world as a player sees it: its events fed to the world's
// runtime and its frames drawn by the game's renderer. Open it on the test's Xvfb display,
// after the world, so that it goes (renderer first) before the world does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
class Window;
class WindowEvents;
namespace Gl {
class GlRenderer;
}
}  // namespace Engine

namespace AppTests {

class WorldWindow {
 public:
  WorldWindow();
  ~WorldWindow();
  WorldWindow(const WorldWindow&) = delete;
  WorldWindow& operator=(const WorldWindow&) = delete;

  // Opens the window and the renderer for `runtime`; false, with Problem(), when either
  // cannot be made.
  bool Open(Engine::Runtime& runtime);
  const std::string& Problem() const { return problem_; }

  // Before a frame: the window's events go to the runtime. After it: the frame is shown.
  void PumpEvents();
  void Present();

  // Draws the world and reads the frame back as RGBA, and writes it as a PNG when the
  // environment variable `keepVariable` names a file. Empty, with Problem(), on failure.
  std::vector<uint8_t> Capture(const char* keepVariable);

 private:
  std::unique_ptr<Engine::Window> window_;
  std::unique_ptr<Engine::WindowEvents> events_;
  std::unique_ptr<Engine::Gl::GlRenderer> renderer_;
  std::string problem_;
};

}  // namespace AppTests
