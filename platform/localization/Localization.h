#pragma once
// The localization table: interface texts by term and language, one table per process (the
// platform service every localized text of the game goes through). A term without a text in
// the current language falls back to the table's first language; an unknown term reads as
// itself, so a missing entry shows up on screen instead of as an empty label.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace Platform {

class Localization {
 public:
  // Replaces the table with `doc`:
  //   {"languages": ["English", ...], "terms": {"<term>": {"<language>": "<text>", ...}, ...}}
  // On a malformed document nothing changes and `error` says where the fault is.
  static bool LoadTable(const Engine::Json& doc, std::string* error);
  static void Clear();

  static const std::vector<std::string>& Languages();
  // False (and the language stays) when the table has no such language.
  static bool SetCurrentLanguage(std::string_view language);
  static const std::string& CurrentLanguage();

  static bool HasTerm(std::string_view term);
  // The text of `term` in the current language; valid until the table is replaced.
  static std::string_view Localize(std::string_view term);
};

}  // namespace Platform
