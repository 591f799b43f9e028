#pragma once
// Whole-file writes that a crash or a full disk cannot tear: the bytes go to a temporary file
// in the same folder ("<name>.tmp-<16 hex digits>"), which is flushed and synced, then renamed
// over the target, and the folder entry is synced. On any failure the old file is left as it
// was and an error raised. Reads take regular files only and never block or read without end.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/FileOps.h"

namespace Platform {

class AtomicFile {
 public:
  static void Write(const std::filesystem::path& path, std::string_view bytes);

  // The whole file, or false when it does not exist. Throws IoError when it exists but is not
  // a regular file (a FIFO, a device, a folder; symbolic links are followed) or cannot be read,
  // and FileTooLargeError when it holds more than maxBytes, found while reading, not only from
  // its stated size.
  static bool Read(const std::filesystem::path& path, std::string& out, size_t maxBytes = kDefaultMaxBytes);
  static constexpr size_t kDefaultMaxBytes = 64u << 20;

  // Whether a file name is one of the temporaries Write makes (left behind by a killed write).
  static bool IsTemporaryName(const std::string& filename);
};

}  // namespace Platform
