#pragma once
// The synchronous publish-subscribe bus. A send calls every receiver subscribed to the
// signal's type, in subscription order, before it returns; it allocates nothing.
//
// Subscribing during a send: the new receiver is not called by that send. Unsubscribing
// during a send: the walk goes on, every receiver still subscribed when its turn comes is
// called exactly once, and a removed one is skipped (its slot is cleared and compacted when
// the outermost send of that type ends).
#include <memory>
#include <vector>

#include "core/signals/IReceive.h"
#include "core/tools/PlovexLogger.h"
#include "engine/core/TypeName.h"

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
    const Entry e = list->entries[i];  // by value: a handler may grow the list
    if (e.owner == nullptr) continue;
    static_cast<IReceive<T>*>(e.receiver)->HandleSignal(signal);
  }
}

}  // namespace Plovex::Common
