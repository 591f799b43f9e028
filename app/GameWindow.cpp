/*
 * Hosts the frame loop in a window. Open makes the window alone; Attach later adds the event
 * handling and the renderer, both bound to the runtime. From then on BeforeFrame pumps the
 * window's events into the game and AfterFrame presents the frame; both do nothing while no events
 * object is attached. Detach drops renderer and events but keeps the window.
 */
#include "app/GameWindow.h"

#include <cstdio>
#include <vector>

#include "engine/render/gl/GlRenderer.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvents.h"

namespace Corvans::App {

std::unique_ptr<GameWindow> GameWindow::Open(int width, int height, std::string& reason) {
  std::unique_ptr<GameWindow> w(new GameWindow());
  Engine::WindowOptions options;
  options.width = width;
  options.height = height;
  w->window_ = Engine::Window::Open(options, reason);
  if (!w->window_) return nullptr;
  return w;
}

GameWindow::~GameWindow() {
  Detach();
}

bool GameWindow::Attach(Engine::Runtime& runtime, std::string& error) {
  events_ = std::make_unique<Engine::WindowEvents>(runtime);
  // The flag is handed over here once, so a later SetDeviceIgnored does not reach this events
  // object.
  events_->SetDeviceIgnored(deviceIgnored_);
  events_->SetSize(window_->Width(), window_->Height(), window_->PixelWidth(), window_->PixelHeight());
  renderer_ = Engine::Gl::GlRenderer::Create(runtime, error);
  if (!renderer_) {
    // Without events both frame hooks do nothing, as if Attach had not been called.
    events_.reset();
    return false;
  }
  return true;
}

void GameWindow::SetRenderScale(float scale) {
  if (renderer_) renderer_->SetRenderScale(scale);
}

void GameWindow::Detach() {
  renderer_.reset();  // while the GL context is still there
  events_.reset();
}

void GameWindow::BeforeFrame() {
  if (!events_) return;
  window_->PumpEvents(*events_);
  // Asked after the pump, so a minimise that arrives this frame already counts.
  if (renderer_) renderer_->SetVisible(!events_->Minimized());
}

void GameWindow::AfterFrame() {
  if (events_ && !events_->Minimized()) window_->Present();
}

bool GameWindow::Screenshot(const std::string& path, std::string& error) {
  if (!renderer_) {
    error = "no renderer";
    return false;
  }
  renderer_->Draw();
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  renderer_->ReadPixels(pixels, width, height);
  return Engine::WritePng(path, width, height, pixels, error);
}

int GameWindow::VsyncRate() const {
  if (!window_->Vsync()) return 0;
  const int rate = window_->RefreshRate();
  // 0 is taken to mean vsync off, so an unknown rate with vsync on is given as 60.
  return rate > 0 ? rate : 60;
}

std::string GameWindow::Description() const {
  std::string scale;
  if (renderer_ && renderer_->RenderScale() < 1) {
    char text[32];
    std::snprintf(text, sizeof text, ", render scale %.2f", renderer_->RenderScale());
    scale = text;
  }
  return "window " + std::to_string(window_->PixelWidth()) + "x" + std::to_string(window_->PixelHeight()) +
         ", " + window_->Description() + ", vsync " + (window_->Vsync() ? "on" : "off") + scale;
}

}  // namespace Corvans::App
