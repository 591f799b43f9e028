/*
 * Keeps integer and string settings in one sorted map in memory, filled from prefs.json on first
 * use and written back by Save. The accessors lock one mutex and call EnsureLoaded before touching
 * the map, so callers need no load step. Changes only mark the store dirty, and Save returns early
 * without that mark. Reload empties the map and clears both flags.
 */
#include "platform/storage/Preferences.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/FileOps.h"

namespace Platform {

namespace {
using Value = std::variant<int32_t, std::string>;

// The mutex guards the other three fields. Helpers that take a Store& expect it to be held
// already, as std::mutex is not recursive.
struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  std::map<std::string, Value> values;
};
Store& store() {
  // Allocated once and never deleted, so preferences can still be used while static objects are
  // destroyed at exit.
  static Store* s = new Store();
  return *s;
}

std::filesystem::path FilePath() { return DataFolder::Path() / "prefs.json"; }

void KeepUnreadable(const std::filesystem::path& file, const std::string& why) {
  std::filesystem::path aside = DiskWriter::KeepAside(file, "unreadable");
  Engine::Log::Warning("Preferences : " + file.string() + " could not be read (" + why + "); kept as " +
                       aside.string() + ", starting with empty preferences");
}

void EnsureLoaded(Store& s) {
  if (s.loaded) return;
  // Set before the read, so a missing or unreadable file is tried once and then counts as empty
  // until Reload.
  s.loaded = true;
  s.values.clear();
  std::filesystem::path file;
  std::string text;
  try {
    file = FilePath();
    if (!DiskWriter::Read(file, text, Preferences::kMaxFileBytes)) return;
  } catch (const IoError& e) {
    KeepUnreadable(file, e.what());
    return;
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("Preferences : ") + e.what() + "; starting with empty preferences");
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    KeepUnreadable(file, "not a JSON object");
    return;
  }
  // Values of other types, such as booleans and fractions, are skipped, so the next file Save
  // writes lacks them.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    if (v.is_number_integer()) {
      // Read as 64 bits before narrowing, so 3000000000 is skipped instead of wrapping to a
      // negative number.
      int64_t i = v.get<int64_t>();
      if (i < INT32_MIN || i > INT32_MAX) continue;
      s.values[it.key()] = static_cast<int32_t>(i);
    } else if (v.is_string()) {
      s.values[it.key()] = v.get<std::string>();
    }
  }
}

void Set(const std::string& key, Value v) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  // Inserts only when the key is absent. A new key goes on to set dirty; an existing one does so
  // only if its value or type differs: integer 1 and string "1" are unequal.
  auto [it, inserted] = s.values.try_emplace(key, v);
  if (!inserted && it->second == v) return;  // an unchanged value is not a reason to write
  it->second = std::move(v);
  s.dirty = true;
}
}  // namespace

void Preferences::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  // A string stored under this key yields the default, without conversion.
  const int32_t* i = std::get_if<int32_t>(&it->second);
  return i ? *i : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const std::string* t = std::get_if<std::string>(&it->second);
  return t ? *t : defaultValue;
}

bool Preferences::HasKey(const std::string& key) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  return s.values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  if (s.values.erase(key)) s.dirty = true;
}

void Preferences::DeleteAll() {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
}

void Preferences::Save() {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.loaded || !s.dirty) return;
  // The keys come sorted, so each goes in at the end of the document's map in constant time.
  nlohmann::json doc = nlohmann::json::object();
  auto& object = doc.get_ref<nlohmann::json::object_t&>();
  for (const auto& [key, value] : s.values) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) object.emplace_hint(object.end(), key, *i);
    else object.emplace_hint(object.end(), key, std::get<std::string>(value));
  }
  // Text that is not valid UTF-8 gets replacement characters in the file; with the default handler
  // dump would throw instead.
  try {
    // Encoded here, written by the disk worker; a failure is reported there.
    DiskWriter::Write(FilePath(), doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    // Skipped when something above throws, so the store stays dirty and a later Save tries again.
    s.dirty = false;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Preferences : cannot save: ") + e.what());
  }
}

std::vector<std::string> Preferences::Keys() {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  std::vector<std::string> keys;
  for (const auto& [key, value] : s.values) keys.push_back(key);
  return keys;
}

void Preferences::Reload() {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

}  // namespace Platform
