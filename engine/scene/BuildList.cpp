/*
 * Reads the scene list through AssetDatabase and answers lookups by position or name. Load checks
 * each entry before adding it, and an entry's index is its place in the array. Lookups return
 * pointers into entries_, or null when nothing matches, so a later Add can leave them dangling.
 */
#include "engine/scene/BuildList.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"
#include "engine/scene/AssetDatabase.h"

namespace Engine {

BuildList BuildList::Load(AssetDatabase& assets, const std::string& path) {
  Json doc = assets.ReadJson(path);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    throw DataError(path + ": expected {\"scenes\": [...]}");
  BuildList list;
  for (size_t i = 0; i < doc["scenes"].size(); ++i) {
    const Json& e = doc["scenes"][i];
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
        !e["file"].is_string())
      throw DataError(path + ": scene " + std::to_string(i) + " needs a \"name\" and a \"file\"");
    std::string name = e["name"].get<std::string>();
    if (list.ByName(name)) throw DataError(path + ": scene name '" + name + "' appears twice");
    list.Add(name, e["file"].get<std::string>());
  }
  return list;
}

void BuildList::Add(std::string name, std::string file) {
  // The size is taken before the push, so the first entry gets index 0.
  entries_.push_back({static_cast<int>(entries_.size()), std::move(name), std::move(file)});
}

const BuildEntry* BuildList::ByIndex(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return nullptr;
  return &entries_[index];
}

const BuildEntry* BuildList::ByName(const std::string& name) const {
  for (const BuildEntry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const BuildEntry* BuildList::ByIndexOrName(const std::string& text) const {
  int index = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  // The number must fill the whole text: "2" is an index, "2nd" is a name. Digits too large for an
  // int are also tried as a name, while "-1" parses and ByIndex returns null.
  if (ec == std::errc() && ptr == text.data() + text.size()) return ByIndex(index);
  return ByName(text);
}

}  // namespace Engine
