#pragma once
// A bounded queue of event records between the main thread and one worker. When it is full
// the oldest record is dropped (and counted) to make room, so the producer never waits. Slots
// keep their text buffers when emptied and the worker swaps buffers rather than copying, so
// once the buffers have grown to the events' sizes neither side allocates.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/EventSink.h"

namespace Platform {

struct QueuedEvent {
  int64_t TimeMs = 0;
  bool HasSession = false;
  int64_t Session = 0;
  std::string Service;
  std::string Name;
  std::string Parameters;
};

class EventQueue {
 public:
  // `wakeAt`: the number of queued records at which a waiting worker is woken at once;
  // below it the worker finds them when its wait times out.
  EventQueue(size_t capacity, size_t wakeAt);

  void Push(const EventRecord& record);
  // Moves up to `max` records, oldest first, into out[0..n) and returns n. `out` must hold
  // at least `max` entries; their old buffers go back into the queue.
  size_t TakeInto(std::vector<QueuedEvent>& out, size_t max);
  // Waits until `wakeAt` records are queued, Wake() is called, or `until` passes.
  void WaitForWork(std::chrono::steady_clock::time_point until);
  void Wake();

  size_t Size() const;
  size_t Capacity() const { return slots.size(); }
  uint64_t Dropped() const;

 private:
  mutable std::mutex mutex;
  std::condition_variable ready;
  std::vector<QueuedEvent> slots;
  size_t head = 0;  // oldest record
  size_t count = 0;
  size_t wakeAt;
  bool woken = false;
  uint64_t dropped = 0;
};

}  // namespace Platform
