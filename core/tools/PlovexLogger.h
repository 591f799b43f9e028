#pragma once
// The tagged logger every class of the game owns: lines read "{scene prefix}[{tag}] : {message}",
// the scene prefix being "[<active scene>]-" when the logger shows the scene.
//
// A message given in parts (LogDebug("tick ", frame, " value ", value)) is assembled only when
// the line is written: below the engine's active level, or with the logger switched off, it
// costs a comparison and builds no string.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/LogLine.h"

namespace Plovex::Common {

class PlovexLogger {
 public:
  PlovexLogger(std::string tag, bool showCurrentScene);

  bool Enabled = true;

  void LogDebug(std::string_view message);
  void LogError(std::string_view message);
  // The same line at warning level, if Enabled.
  void LogWarning(std::string_view message);
  // LogDebug lines are written: for messages that need their own formatting, built only then.
  bool WritesDebug() const { return Enabled && Engine::Log::Enabled(Engine::LogLevel::Info); }
  template <class... Parts>
  requires(sizeof...(Parts) > 1) void LogDebug(const Parts&... parts) {
    if (WritesDebug()) WriteParts(Engine::LogLevel::Info, parts...);
  }
  template <class... Parts>
  requires(sizeof...(Parts) > 1) void LogWarning(const Parts&... parts) {
    if (Enabled && Engine::Log::Enabled(Engine::LogLevel::Warning))
      WriteParts(Engine::LogLevel::Warning, parts...);
  }
  template <class... Parts>
  requires(sizeof...(Parts) > 1) void LogError(const Parts&... parts) {
    if (Enabled && Engine::Log::Enabled(Engine::LogLevel::Error))
      WriteParts(Engine::LogLevel::Error, parts...);
  }
  // Written even when not Enabled: the error line, then the exception entry.
  void LogException(const std::exception& exception);
  void SetTag(std::string tag) { mainTag = std::move(tag); }
  const std::string& Tag() const { return mainTag; }
  std::string GetSceneName();
  // The full line as LogDebug would write it.
  std::string Format(std::string_view message);

 private:
  template <class... Parts>
  void WriteParts(Engine::LogLevel level, const Parts&... parts) {
    std::string& line = Engine::LogLine::Buffer();
    AppendPrefix(line);
    (Engine::LogLine::Append(line, parts), ...);
    Engine::Log::Write(level, line);
  }
  // "{scene prefix}[{tag}] : ", as Format writes it.
  void AppendPrefix(std::string& line);

  std::string mainTag;
  bool showCurrentScene;
  std::string currentSceneName = "unknown";
};

}  // namespace Plovex::Common
