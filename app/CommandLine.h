#pragma once
// The options of the `corvans` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Corvans::App {

struct Options {
  bool help = false;
  bool headless = false;
  long long frames = -1;  // -1: run until quit
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string scene;
  std::string assetsDir;
  Engine::LogLevel logLevel = Engine::LogLevel::Info;
  bool stats = false;
  std::string screenshot;  // a PNG of the last frame, windowed runs only
  float renderScale = 1;   // the 3D scene's share of the window's resolution; the interface stays sharp
  bool debugDraw = false;  // the debug layer shown from the start (F3 flips it)
  std::string debugDump;   // the debug layer of the last frame as text; "-" for stdout
  long long hashEvery = 0;  // print the state hash every N frames; 0: never
  int windowWidth = 1280;  // the window's size in screen points
  int windowHeight = 720;
  std::string record;  // write the run's seed, start and device events to this file
  std::string replay;  // play a recording back instead of the device
  bool autoplay = false;       // the autopilot plays (app/autopilot/)
  int autoplayLevels = -1;     // it stops after this many levels; -1: plays on
  std::string autoplayReport;  // its report as JSON, written at exit
};

// Parses argv (without the program name). Throws std::invalid_argument with a one-line
// reason on a bad option.
Options ParseOptions(const std::vector<std::string>& args);
// The value of --data-dir; an empty one throws std::invalid_argument.
std::string DataDirValue(const std::string& option, const std::string& text);
const char* UsageText();

}  // namespace Corvans::App
