#pragma once
// Whole-file writes that a crash or a full disk cannot tear: the bytes go to a temporary file
// in the same folder, which is flushed and synced, then renamed over the target, and the
// folder entry is synced. On any failure the old file is left as it was and an error raised.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

class IoError : public std::runtime_error {
 public:
  explicit IoError(const std::string& message) : std::runtime_error(message) {}
};

class AtomicFile {
 public:
  static void Write(const std::filesystem::path& path, std::string_view bytes);
  // The whole file, or false when it does not exist. Throws IoError when it exists but
  // cannot be read.
  static bool Read(const std::filesystem::path& path, std::string& out);

  // Tests make writes fail part-way: called before each chunk with the bytes written so far;
  // throwing from it aborts the write as a real I/O error would.
  using WriteHook = std::function<void(size_t written)>;
  static void SetWriteHookForTests(WriteHook hook);
};

}  // namespace Platform
