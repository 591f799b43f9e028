/*
 * Serves interface texts from a named JSON table read through the running engine's assets. Load
 * parses into a fresh Table and then replaces the shared one, whether or not parsing worked;
 * Localize and HasTerm trigger a load of the default table when none has been attempted. The
 * chosen language outlives a load, while the record of missing keys starts again with each one.
 */
#include "platform/localization/LocalizationTable.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/scene/Runtime.h"

namespace Platform {

namespace {
struct Table {
  bool loaded = false;
  std::vector<std::string> languages;
  std::string current = "English";
  // term -> language -> text
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> terms;
  // Keys already warned about, so a label localized every frame logs one line per loaded table.
  std::unordered_set<std::string> reportedMissing;
};

Table& table() {
  static Table t;
  return t;
}

void Fail(const std::string& file, const std::string& why) {
  Engine::Log::Error("localization table " + file + ": " + why);
}

// A wrong overall shape fails the parse, while single entries that are not strings are skipped. A
// failure can leave `out` partly filled; Load then drops its terms.
bool Parse(const Engine::Json& doc, const std::string& file, Table& out) {
  if (!doc.is_object() || !doc.contains("terms") || !doc["terms"].is_object()) {
    Fail(file, "expected an object with \"terms\"");
    return false;
  }
  if (doc.contains("languages")) {
    if (!doc["languages"].is_array()) {
      Fail(file, "\"languages\" must be a list of names");
      return false;
    }
    for (const auto& l : doc["languages"])
      if (l.is_string()) out.languages.push_back(l.get<std::string>());
  }
  for (auto it = doc["terms"].begin(); it != doc["terms"].end(); ++it) {
    if (!it.value().is_object()) {
      Fail(file, "term \"" + it.key() + "\" must map languages to texts");
      return false;
    }
    auto& texts = out.terms[it.key()];
    for (auto t = it.value().begin(); t != it.value().end(); ++t)
      if (t.value().is_string()) texts[t.key()] = t.value().get<std::string>();
  }
  return true;
}
}  // namespace

bool LocalizationTable::Load(const std::string& tableName) {
  Table fresh;
  // Set even when the load fails, so that later lookups do not read and log the same broken file
  // again.
  fresh.loaded = true;
  // Carries the chosen language over the replacement; a fresh Table would fall back to English.
  fresh.current = table().current;
  const std::string file = "localization/" + tableName + ".json";
  Engine::Runtime* rt = Engine::Runtime::Current();
  bool ok = false;
  if (rt == nullptr) {
    Fail(file, "no engine to read it with");
  } else {
    try {
      ok = Parse(rt->Assets().ReadJson(file), file, fresh);
    } catch (const Engine::DataError& e) {
      Fail(file, e.what());
    }
  }
  if (!ok) fresh.terms.clear();
  table() = std::move(fresh);
  return ok;
}

bool LocalizationTable::IsLoaded() { return table().loaded; }

// Checks only the loaded table's list and does not trigger a load, so before one each name is
// refused.
bool LocalizationTable::SetCurrentLanguage(const std::string& language) {
  Table& t = table();
  for (const std::string& l : t.languages) {
    if (l == language) {
      t.current = language;
      return true;
    }
  }
  Engine::Log::Warning("localization: no language \"" + language + "\", staying with " + t.current);
  return false;
}

const std::string& LocalizationTable::CurrentLanguage() { return table().current; }

const std::vector<std::string>& LocalizationTable::Languages() { return table().languages; }

bool LocalizationTable::HasTerm(const std::string& key) {
  if (!table().loaded) Load("Localization");
  return table().terms.count(key) > 0;
}

std::string LocalizationTable::Localize(const std::string& key) {
  Table& t = table();
  // Load assigns into the same static object, so `t` stays valid and sees the new contents.
  if (!t.loaded) Load("Localization");
  auto term = t.terms.find(key);
  if (term != t.terms.end()) {
    static const std::string kFallback = "English";
    // Tries the current language, then English: with German current and only an English text, the
    // second pass finds it. The cast gives both list elements the same pointer type, which the
    // braced list needs.
    for (const std::string* language : {static_cast<const std::string*>(&t.current), &kFallback}) {
      auto text = term->second.find(*language);
      if (text != term->second.end()) return text->second;
    }
  }
  if (t.reportedMissing.insert(key).second) Engine::Log::Warning("localization: no text for \"" + key + "\"");
  return key;
}

// Also returns the language to English, and the next lookup loads the default table again.
void LocalizationTable::Reset() { table() = Table{}; }

}  // namespace Platform
