#pragma once
// The persistent key-value preferences store: integer and text values by key, kept in
// "prefs.json" in the data folder. Save encodes the whole store once and hands it to the disk
// worker (DiskWriter), which writes it atomically; the game saves at its flush points and at
// exit. A file that cannot be read (not a regular file, larger than kMaxFileBytes, not a JSON
// object) is kept aside under a time-stamped name, never overwritten.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class Preferences {
 public:
  static void SetInt(const std::string& key, int32_t value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store to disk if a value changed since the last write. Errors are logged.
  static void Save();
  static std::vector<std::string> Keys();
  // Forgets what is in memory (unsaved changes included) and reads the file again on next
  // use; for a changed data folder.
  static void Reload();

  // A few dozen keys are a few hundred bytes; a file a thousand times larger is not ours.
  static constexpr size_t kMaxFileBytes = 4u << 20;
};

}  // namespace Platform
