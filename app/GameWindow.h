#pragma once
// The windowed runner's frame host: the window, its events and the GPU renderer. Opened
// before the runtime (no window means the headless runner), attached once the engine's
// systems exist (so the renderer draws after the interface), detached before they go.
#include <memory>
#include <string>

#include "app/FrameLoop.h"

namespace Engine {
class Runtime;
class Window;
class WindowEvents;
namespace Gl {
class GlRenderer;
}
}  // namespace Engine

namespace Corvans::App {

class GameWindow final : public FrameHost {
 public:
  // Null, with a one-line reason, when there is no display or no OpenGL ES 3.0.
  static std::unique_ptr<GameWindow> Open(int width, int height, std::string& reason);
  ~GameWindow() override;

  // While a replay speaks for the device, the window's input, size, focus and pause stay out
  // of the game (closing it still quits). Set before Attach.
  void SetDeviceIgnored(bool ignored) { deviceIgnored_ = ignored; }
  // False, with the reason, when the renderer cannot start on this GPU.
  bool Attach(Engine::Runtime& runtime, std::string& error);
  // The scene's share of the window's resolution (see GlRenderer::SetRenderScale).
  void SetRenderScale(float scale);
  void Detach();

  void BeforeFrame() override;
  void AfterFrame() override;

  // Draws the last frame again and writes it as a PNG. False with the reason.
  bool Screenshot(const std::string& path, std::string& error);

  int VsyncRate() const;
  // One line for the log: size, GL version and renderer, vsync.
  std::string Description() const;

 private:
  GameWindow() = default;

  std::unique_ptr<Engine::Window> window_;
  std::unique_ptr<Engine::WindowEvents> events_;
  std::unique_ptr<Engine::Gl::GlRenderer> renderer_;
  bool deviceIgnored_ = false;
};

}  // namespace Corvans::App
