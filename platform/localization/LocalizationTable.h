#pragma once
// The localization table: named tables of terms, each term with its text per language, read
// from "localization/<name>.json" under the assets folder:
//   {"languages": ["English", ...], "terms": {"Missions.Level_1": {"English": "..."}, ...}}
// A term missing in the current language falls back to English, then to the key itself (with
// a warning), so a missing text shows its key rather than nothing. Main thread only.
#include <string>
#include <vector>

namespace Platform {

class LocalizationTable {
 public:
  // Loads a table (replacing the one loaded before); false, with an error in the log, when
  // its file is missing or broken (the table is then empty).
  static bool Load(const std::string& tableName);
  static bool IsLoaded();
  // False (language unchanged) for a language the table does not list.
  static bool SetCurrentLanguage(const std::string& language);
  static const std::string& CurrentLanguage();
  static const std::vector<std::string>& Languages();
  // The term's text; loads the table "Localization" first when none is loaded.
  static std::string Localize(const std::string& key);
  static bool HasTerm(const std::string& key);
  // Forgets the loaded table (tests, and a changed assets folder).
  static void Reset();
};

}  // namespace Platform
