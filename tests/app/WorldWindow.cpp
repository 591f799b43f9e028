/*
 * Ties a real window to an engine runtime, so that a test can feed it events and look at its
 * frames. Open must return true before the other calls, which dereference what it creates. Capture
 * draws a frame of its own before reading back, so it needs no Present.
 */
#include "tests/app/WorldWindow.h"

#include <cstdlib>

#include "engine/render/gl/GlRenderer.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvents.h"

namespace AppTests {

WorldWindow::WorldWindow() = default;

// The renderer goes first: it draws into the window's context.
WorldWindow::~WorldWindow() {
  renderer_.reset();
  events_.reset();
  window_.reset();
}

bool WorldWindow::Open(Engine::Runtime& runtime) {
  window_ = Engine::Window::Open({}, problem_);
  if (window_ == nullptr) return false;
  events_ = std::make_unique<Engine::WindowEvents>(runtime);
  events_->SetSize(window_->Width(), window_->Height(), window_->PixelWidth(), window_->PixelHeight());
  renderer_ = Engine::Gl::GlRenderer::Create(runtime, problem_);
  // On failure the window and events already made stay until the destructor.
  return renderer_ != nullptr;
}

void WorldWindow::PumpEvents() { window_->PumpEvents(*events_); }

void WorldWindow::Present() { window_->Present(); }

std::vector<uint8_t> WorldWindow::Capture(const char* keepVariable) {
  renderer_->Draw();
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  renderer_->ReadPixels(pixels, width, height);
  if (const char* keep = std::getenv(keepVariable)) {
    // A failed write drops the pixels too.
    if (!Engine::WritePng(keep, width, height, pixels, problem_)) return {};
  }
  return pixels;
}

}  // namespace AppTests
