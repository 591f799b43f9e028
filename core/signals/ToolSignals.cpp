/*
 * Keeps one receiver list per signal type id, made on the first subscription. Removal erases an
 * entry at once when no send of that type is running; otherwise it blanks the slot and leaves it
 * to Compact, because Send walks by position.
 */
#include "core/signals/ToolSignals.h"

#include <atomic>

#include "engine/core/Assert.h"

namespace Plovex::Common {

int NextSignalTypeId() {
  // Ids count up from 0 in order of first use, so they can index `signals` directly.
  static std::atomic<int> next{0};
  return next++;
}

ToolSignals::ToolSignals() : logger("ToolSignals", true) {}

void ToolSignals::Add(IRecieve& obj) {
  for (const IRecieve::Interface& i : obj.ReceiverInterfaces()) Add(obj, i.signalType);
}

void ToolSignals::Add(IRecieve& recieve, int signalType) {
  void* receiver = recieve.InterfaceFor(signalType);
  CORVANS_ASSERT(receiver != nullptr, "subscribed an object to a signal type it does not receive");
  // With four slots, type 6 grows the vector to seven. Lists are held by pointer, so this does not
  // move one that is being sent to.
  if (signalType >= static_cast<int>(signals.size())) signals.resize(signalType + 1);
  if (!signals[signalType]) signals[signalType] = std::make_unique<List>();
  const auto* object = dynamic_cast<const Engine::Object*>(&recieve);
  signals[signalType]->entries.push_back(
      {&recieve, receiver, object ? object->Handle() : Engine::ObjectHandle{}});
}

void ToolSignals::Remove(IRecieve& obj) {
  for (const IRecieve::Interface& i : obj.ReceiverInterfaces()) Remove(obj, i.signalType);
}

void ToolSignals::Remove(IRecieve& recieve, int signalType) {
  List* list = Find(signalType);
  if (list == nullptr) return;
  for (size_t i = 0; i < list->entries.size(); ++i) {
    if (list->entries[i].owner != &recieve) continue;
    if (list->sending > 0) {
      // Erasing here would make the send miss a receiver: if the one at 1 removed itself, the one
      // at 2 would slide into 1 and be passed over.
      list->entries[i] = {nullptr, nullptr, {}};
      list->holes = true;
    } else {
      list->entries.erase(list->entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

void ToolSignals::Forget(List& list, size_t i) {
  // Marked for destruction: skipped, and removed by its own disable or destroy handling.
  // Already freed: it can never unsubscribe, so the entry goes.
  if (Engine::ObjectTable::ResolveEvenIfDying(list.entries[i].handle) != nullptr) return;
  list.entries[i] = {nullptr, nullptr, {}};
  list.holes = true;
}

void ToolSignals::Compact(List& list) {
  std::erase_if(list.entries, [](const Entry& e) { return e.owner == nullptr; });
  list.holes = false;
}

void ToolSignals::PrintReceivers(int signalType) {
  logger.LogDebug("print receivers START");
  List* list = Find(signalType);
  if (list == nullptr) return;
  for (size_t i = 0; i < list->entries.size(); ++i) {
    // Outside a send this can blank a freed receiver's slot, which stays until the next send of
    // the type compacts it.
    if (!Callable(*list, i)) continue;
    const IRecieve& receiver = *list->entries[i].owner;
    logger.LogDebug(Engine::DottedTypeName(typeid(receiver)));
  }
  logger.LogDebug("print receivers END");
}

void ToolSignals::Dispose() {
  for (auto& list : signals) {
    if (!list) continue;
    if (list->sending > 0) {
      // A running Send keeps its starting count, so the slots must remain; it finds them blank.
      for (Entry& e : list->entries)
        e = {nullptr, nullptr, {}};
      list->holes = true;
    } else {
      list->entries.clear();
    }
  }
}

size_t ToolSignals::ReceiverCount(int signalType) const {
  List* list = Find(signalType);
  if (list == nullptr) return 0;
  size_t n = 0;
  // Dying receivers are left out but not dropped, and one subscribed twice counts twice.
  for (const Entry& e : list->entries)
    if (e.owner && (e.handle.IsNull() || Engine::ObjectTable::Resolve(e.handle) != nullptr)) ++n;
  return n;
}

}  // namespace Plovex::Common
