#pragma once
// The application's persistent data folder: --data-dir, else $XDG_DATA_HOME/corvans, else
// ~/.local/share/corvans.
//
// The game opens it once before anything is played (Open): a folder that cannot be created or
// written stops the game with the reason, rather than letting a session's progress go unsaved.
// Whatever else keeps files there (saves, preferences, an event store) finds it with Path().
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Platform {

// One line: which folder and why it cannot be used.
class DataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataFolder {
 public:
  static std::filesystem::path DefaultPath();
  // An empty path stands for the default one.
  static void SetPath(std::filesystem::path path);
  // The folder, created if missing. Throws DataFolderError when it cannot be.
  static const std::filesystem::path& Path();
  // The folder as text without a trailing separator, the prefix saved file names are
  // appended to.
  static std::string PersistentDataPath();

  // Makes the folder ready for a game: created, checked writable by creating a file in it,
  // and cleared of the temporary files interrupted writes left (only when no other process
  // holds the folder: the game keeps a lock on it while it runs). Throws DataFolderError.
  static void Open();
};

}  // namespace Platform
