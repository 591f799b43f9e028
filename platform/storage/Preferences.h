#pragma once
// The persistent key-value preferences store: integer and text values by key, kept in
// "prefs.json" in the data folder and written atomically when flushed (Save) and at exit.
// A file that cannot be read is kept aside under a time-stamped name, never overwritten.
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
  // Writes the store to disk if anything changed since the last write. Errors are logged.
  static void Save();
  static std::vector<std::string> Keys();
  // Forgets what is in memory (unsaved changes included) and reads the file again on next
  // use; for a changed data folder.
  static void Reload();
};

}  // namespace Platform
