/*
 * Keeps process-wide settings in atomics, so threads can read and set them without a lock. The
 * setters only store a value; acting on it is up to whoever polls the getters. A quit request
 * stays raised until ClearQuitRequest lowers it.
 */
#include "engine/time/Application.h"

#include <atomic>

namespace Engine {

namespace {
// Each value is atomic on its own; a reader can see one of two related changes without the other.
std::atomic<int> targetFrameRate{-1};
std::atomic<bool> neverSleep{false};
std::atomic<bool> headless{false};
std::atomic<bool> quitRequested{false};
}  // namespace

int Application::TargetFrameRate() { return targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { targetFrameRate = fps; }
bool Application::ScreenNeverSleeps() { return neverSleep; }
void Application::SetScreenNeverSleeps(bool never) { neverSleep = never; }
bool Application::IsHeadless() { return headless; }
void Application::SetHeadless(bool h) { headless = h; }
void Application::Quit() { quitRequested = true; }
bool Application::QuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }

// Built on the first call and kept in a function static, so the returned reference outlives the
// call.
const std::string& Application::ProductName() {
  static const std::string name = "Corvans";
  return name;
}

const std::string& Application::Version() {
  static const std::string version = CORVANS_VERSION;
  return version;
}

const std::string& Application::Platform() {
  static const std::string platform = "Linux";
  return platform;
}

}  // namespace Engine
