/*
 * Keeps entries in the order they were added, plus a hash index from type to position; the two
 * must change together. Erasing shifts later positions, so the index is rebuilt after it.
 * Destroyed objects leave only when a lookup or Box() meets them.
 */
#include "core/registry/ToolBox.h"

#include <exception>

#include "engine/core/Log.h"
#include "platform/storage/Preferences.h"

namespace Plovex::Common {

void ToolBox::AddEntry(Entry entry, const std::string& addedAs) {
  if (Find(*entry.type) != nullptr) {
    Engine::Log::Line(Engine::LogLevel::Info, "Toolbox ADD PROBLEM ", addedAs);
    Engine::Log::Warning("An item with the same key has already been added. Key: " +
                         Engine::DottedTypeName(*entry.type));
    return;
  }
  // The size before the push is the new entry's position: with two entries stored, the third gets
  // 2.
  index[entry.type] = entries.size();
  entries.push_back(std::move(entry));
}

bool ToolBox::RemoveEntry(const std::type_info& type) {
  try {
    auto it = index.find(&type);
    if (it == index.end()) return false;
    // Read before the drop erases the entry.
    bool live = IsLive(entries[it->second]);
    DropAt(it->second);
    return live;
  } catch (const std::exception& e) {
    Engine::Log::Warning(e.what());
    return false;
  }
}

void ToolBox::DropAt(size_t i) {
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  Rebuild();
}

// Returns the registry's own vector, so adding or removing entries while walking it breaks the
// walk.
const std::vector<ToolBox::Entry>& ToolBox::Box() {
  size_t before = entries.size();
  std::erase_if(entries, [](const Entry& e) { return !IsLive(e); });
  if (entries.size() != before) Rebuild();
  return entries;
}

void ToolBox::Rebuild() {
  index.clear();
  for (size_t i = 0; i < entries.size(); ++i) index[entries[i].type] = i;
}

void ToolBox::NotFound(const std::string& typeName) { Engine::Log::Error("ToolBox : not found " + typeName); }

void ToolBox::Clear() {
  ToolBox& box = Instance();
  box.entries.clear();
  box.index.clear();
  Engine::Log::Info("Toolbox Clear");
}

void ToolBox::ClearPreferences() {
  Platform::Preferences::DeleteAll();
  Platform::Preferences::Save();
  Engine::Log::Info("Perform operation");
}

}  // namespace Plovex::Common
