#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace Platform {

namespace {
struct State {
  std::mutex mutex;
  std::filesystem::path path;
  bool created = false;
};
State& state() {
  static State* s = new State();
  return *s;
}
}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "corvans";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  return std::filesystem::path(home ? home : ".") / ".local" / "share" / "corvans";
}

void DataFolder::SetPath(std::filesystem::path path) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.path = std::move(path);
  s.created = false;
}

const std::filesystem::path& DataFolder::Path() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.path.empty()) s.path = DefaultPath();
  if (!s.created) {
    std::filesystem::create_directories(s.path);
    s.created = true;
  }
  return s.path;
}

std::string DataFolder::PersistentDataPath() {
  std::string p = Path().string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace Platform
