#pragma once
// Application-wide settings and facts the game reads or sets.
#include <string>

namespace Engine {

class Application {
 public:
  // Frames per second the windowed loop caps at; -1 means the platform default (60).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  // The screen is kept awake while a level runs.
  static bool ScreenNeverSleeps();
  static void SetScreenNeverSleeps(bool never);
  static bool IsHeadless();
  static void SetHeadless(bool headless);
  // Asks the runner to stop after the current frame.
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();
  static const std::string& ProductName();
  static const std::string& Version();
  // The platform name the game reports (this build runs on the desktop).
  static const std::string& Platform();
};

}  // namespace Engine
