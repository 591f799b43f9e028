/*
 * Builds tagged log lines and hands them to the engine log. Single messages go through Format,
 * while messages in parts reach AppendPrefix from the header's templates; both take the scene
 * prefix from GetSceneName, so the two kinds of line look alike.
 */
#include "core/tools/PlovexLogger.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/SceneManager.h"

namespace Plovex::Common {

PlovexLogger::PlovexLogger(std::string tag, bool showCurrentScene)
    : mainTag(std::move(tag)), showCurrentScene(showCurrentScene) {}

// Asks for the scene on every line and remembers the last name found, so a line written while no
// scene name is available shows the previous one, or "unknown" before the first.
std::string PlovexLogger::GetSceneName() {
  if (!showCurrentScene) return "";
  std::string name;
  if (Engine::SceneManager::TryGetActiveSceneName(name)) currentSceneName = name;
  return "[" + currentSceneName + "]-";
}

void PlovexLogger::AppendPrefix(std::string& line) {
  line.append(GetSceneName()).append("[").append(mainTag).append("] : ");
}

std::string PlovexLogger::Format(std::string_view message) {
  std::string line = GetSceneName();
  line.append("[").append(mainTag).append("] : ").append(message);
  return line;
}

void PlovexLogger::LogDebug(std::string_view message) {
  if (!Enabled || !Engine::Log::Enabled(Engine::LogLevel::Info)) return;
  Engine::Log::Info(Format(message));
}

void PlovexLogger::LogError(std::string_view message) {
  if (!Enabled) return;
  Engine::Log::Error(Format(message));
}

void PlovexLogger::LogWarning(std::string_view message) {
  if (!Enabled) return;
  Engine::Log::Warning(Format(message));
}

void PlovexLogger::LogException(const std::exception& exception) {
  Engine::Log::Error(Format(exception.what()));
  // typeid on this reference gives the dynamic type, so a caught std::out_of_range is logged under
  // its own name.
  Engine::Log::Exception(Engine::DottedTypeName(typeid(exception)) + ": " + exception.what());
}

}  // namespace Plovex::Common
