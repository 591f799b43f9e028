#pragma once
// The game's window: an SDL2 window with an OpenGL ES 3.0 context, resizable, with vsync
// where the driver offers it. Opening fails (null, with a one-line reason) when there is no
// display: neither DISPLAY nor WAYLAND_DISPLAY is set, SDL cannot open a window there, or it
// would only fall back to its offscreen or dummy drivers. Only SDL's video is started here (and
// never stopped before the process ends), so a sound device opened elsewhere is left alone.
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

class WindowEvents;

struct WindowOptions {
  std::string title = "Corvans";
  int width = 1280;
  int height = 720;
  bool vsync = true;
};

class Window {
 public:
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& reason);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands every waiting event to `events`, keeping its sizes current; never waits.
  void PumpEvents(WindowEvents& events);
  // Shows the frame drawn since the last call (waits for the display's refresh under vsync).
  void Present();

  int Width() const;  // window units
  int Height() const;
  int PixelWidth() const;  // the drawing surface
  int PixelHeight() const;
  bool Vsync() const { return vsync_; }
  // The display's refresh rate in Hz, 0 when unknown.
  int RefreshRate() const;
  // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)": the context's version and renderer.
  const std::string& Description() const { return description_; }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  std::string description_;
};

}  // namespace Engine
