#pragma once
// The synchronous publish-subscribe bus. A send calls every receiver subscribed to the
// signal's type, in subscription order, before it returns; it allocates nothing.
//
// Subscribing during a send: the new receiver is not called by that send. Unsubscribing
// during a send: the walk goes on, every receiver still subscribed when its turn comes is
// called exactly once, and a removed one is skipped (its slot is cleared and compacted when
// the outermost send of that type ends).
//
// A receiver that is a scene component is held with its object handle: from the moment it is
// destroyed (or marked for it) it is skipped, whether or not it has left the bus yet, and an
// entry whose component is gone is dropped by the next send.
#include <memory>
#include <vector>

#include "core/signals/IReceive.h"
#include "core/tools/PlovexLogger.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Object.h"

namespace Plovex::Common {

class ToolSignals {
 public:
  ToolSignals();
  ToolSignals(const ToolSignals&) = delete;
  ToolSignals& operator=(const ToolSignals&) = delete;

  // Subscribes the object to every signal type it implements IReceive for.
  void Add(IRecieve& obj);
  // Appends the receiver to the list of one signal type (no duplicate check).
  void Add(IRecieve& recieve, int signalType);
  template <class T>
  void Add(IRecieve& recieve) {
    Add(recieve, SignalTypeId<T>());
  }
  void Remove(IRecieve& obj);
  // Removes the first occurrence of the receiver from the list of one signal type.
  void Remove(IRecieve& recieve, int signalType);
  template <class T>
  void Remove(IRecieve& recieve) {
    Remove(recieve, SignalTypeId<T>());
  }

  template <class T>
  void Send(const T& signal);

  template <class T>
  void PrintReceivers() {
    PrintReceivers(SignalTypeId<T>());
  }
  void PrintReceivers(int signalType);

  // Empties every list of every type.
  void Dispose();

  // Receivers currently subscribed to a type (tests and tools).
  size_t ReceiverCount(int signalType) const;

 private:
  struct Entry {
    IRecieve* owner;
    void* receiver;
    Engine::ObjectHandle handle;  // null for receivers that are not engine objects
  };
  struct List {
    std::vector<Entry> entries;
    int sending = 0;
    bool holes = false;
  };
  class SendScope {
   public:
    SendScope(ToolSignals& bus, List& list) : bus_(bus), list_(list) { ++list_.sending; }
    ~SendScope() {
      if (--list_.sending == 0 && list_.holes) bus_.Compact(list_);
    }

   private:
    ToolSignals& bus_;
    List& list_;
  };

  List* Find(int signalType) const {
    return signalType < static_cast<int>(signals.size()) ? signals[signalType].get() : nullptr;
  }
  void Compact(List& list);
  // Whether the entry's receiver may be called; forgets the entry when its object is gone.
  static bool Callable(List& list, size_t i) {
    const Entry& e = list.entries[i];
    if (e.owner == nullptr) return false;
    if (e.handle.IsNull() || Engine::ObjectTable::Resolve(e.handle) != nullptr) return true;
    Forget(list, i);
    return false;
  }
  static void Forget(List& list, size_t i);

  // Indexed by signal type id: one probe, with the identity as the hash.
  std::vector<std::unique_ptr<List>> signals;
  PlovexLogger logger;
};

template <class T>
void ToolSignals::Send(const T& signal) {
  List* list = Find(SignalTypeId<T>());
  if (list == nullptr) return;
  size_t n = list->entries.size();
  if (n < 1) return;
  SendScope scope(*this, *list);
  for (size_t i = 0; i < n; ++i) {
    if (!Callable(*list, i)) continue;
    void* receiver = list->entries[i].receiver;  // read first: a handler may grow the list
    static_cast<IReceive<T>*>(receiver)->HandleSignal(signal);
  }
}

}  // namespace Plovex::Common
