#pragma once
// The engine's log channel. Lines go to stderr (unless switched off) and to any sinks that
// tests or tools attach. Safe to call from any thread.
//
// A line below the active level costs a comparison: Line() takes the line in parts and
// assembles it only when it will be written (Write() gets a finished line, so build it only
// under Enabled()). Writing allocates nothing once lines as long were written before.
#include <functional>
#include <string_view>

#include "engine/core/LogLine.h"

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4, None = 5 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view line);
  static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Exception(std::string_view line) { Write(LogLevel::Exception, line); }
  // The parts (see LogLine.h) joined into one line, built only when `level` is enabled.
  template <class... Parts>
  static void Line(LogLevel level, const Parts&... parts) {
    if (!Enabled(level)) return;
    std::string& line = LogLine::Buffer();
    (LogLine::Append(line, parts), ...);
    Write(level, line);
  }

  // Lines below this level are dropped before they reach stderr or any sink.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  static bool Enabled(LogLevel level) { return level >= MinimumLevel(); }
  static void SetStderrEnabled(bool enabled);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static const char* LevelName(LogLevel level);
  // Accepts "debug", "info", "warning", "error", "none"; false otherwise.
  static bool ParseLevel(std::string_view text, LogLevel& out);
};

}  // namespace Engine
