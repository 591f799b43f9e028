#pragma once
// The application's persistent data folder: --data-dir, else $XDG_DATA_HOME/corvans, else
// ~/.local/share/corvans. Created on first use.
#include <filesystem>
#include <string>

namespace Platform {

class DataFolder {
 public:
  static std::filesystem::path DefaultPath();
  static void SetPath(std::filesystem::path path);
  // The folder, created if missing. Throws std::filesystem::filesystem_error when it cannot be.
  static const std::filesystem::path& Path();
  // The folder as text without a trailing separator, the prefix saved file names are
  // appended to.
  static std::string PersistentDataPath();
};

}  // namespace Platform
