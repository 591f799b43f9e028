#pragma once
// The steps by which the game changes files of its data folder (creating a temporary file,
// writing, syncing, renaming, removing). Every step passes a hook that tests set to fail a step
// as the system would (throw before it runs) or to end the process right after it (a kill at
// that exact point).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace Platform {

class IoError : public std::runtime_error {
 public:
  explicit IoError(const std::string& message) : std::runtime_error(message) {}
};

// A file refused because it is larger than the reader accepts.
class FileTooLargeError : public IoError {
 public:
  using IoError::IoError;
};

enum class FileStep { Create, Write, Sync, Close, Rename, SyncFolder, Remove };
const char* FileStepName(FileStep step);

struct FileEvent {
  FileStep step;
  const std::filesystem::path& file;  // the file the step works on (for a rename: its source)
  bool done;                          // false before the step, true after it succeeded
  size_t written = 0;                 // Write: bytes of the file written before this chunk
};

class FileOps {
 public:
  // Removes a file; false when there was none. Throws IoError when it exists and cannot go.
  static bool Remove(const std::filesystem::path& file);
  // Renames a file over `to`. Throws IoError.
  static void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

  // Called before and after every step, on the thread that runs it. An exception thrown
  // before a step makes the step fail with that message.
  using Hook = std::function<void(const FileEvent&)>;
  static void SetHookForTests(Hook hook);
  // The hook's call, for the writers of this folder. Throws IoError when the hook throws.
  static void Step(FileStep step, const std::filesystem::path& file, bool done, size_t written = 0);
};

}  // namespace Platform
