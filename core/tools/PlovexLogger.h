#pragma once
// The tagged logger every class of the game owns: lines read "{scene prefix}[{tag}] : {message}",
// the scene prefix being "[<active scene>]-" when the logger shows the scene.
#include <exception>
#include <string>
#include <string_view>

namespace Plovex::Common {

class PlovexLogger {
 public:
  PlovexLogger(std::string tag, bool showCurrentScene);

  bool Enabled = true;

  void LogDebug(std::string_view message);
  void LogError(std::string_view message);
  // The same line at warning level, if Enabled.
  void LogWarning(std::string_view message);
  // Written even when not Enabled: the error line, then the exception entry.
  void LogException(const std::exception& exception);
  void SetTag(std::string tag) { mainTag = std::move(tag); }
  const std::string& Tag() const { return mainTag; }
  std::string GetSceneName();
  // The full line as LogDebug would write it.
  std::string Format(std::string_view message);

 private:
  std::string mainTag;
  bool showCurrentScene;
  std::string currentSceneName = "unknown";
};

}  // namespace Plovex::Common
