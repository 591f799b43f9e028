/*
 * Passes event records through a ring of reusable slots guarded by one mutex. Push fills the slot
 * after the newest record, TakeInto empties from the oldest, and WaitForWork sleeps on the
 * condition variable that Push and Wake signal.
 */
#include "platform/analytics/EventQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"

namespace Platform {

// At least one slot keeps the modulo from dividing by zero; a wakeAt of 0 would make every wait
// return at once.
EventQueue::EventQueue(size_t capacity, size_t wakeAt) : slots(std::max<size_t>(capacity, 1)), wakeAt(std::max<size_t>(wakeAt, 1)) {}

void EventQueue::Push(const EventRecord& record) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    size_t index;
    if (count == slots.size()) {
      // With 3 slots full and head at 1, the record goes into slot 1 and head moves to 2, now the
      // oldest.
      index = head;  // overwrite the oldest
      head = (head + 1) % slots.size();
      ++dropped;
    } else {
      index = (head + count) % slots.size();
      ++count;
    }
    QueuedEvent& slot = slots[index];
    slot.TimeMs = record.TimeMs;
    slot.HasSession = record.Session.has_value();
    slot.Session = record.Session.value_or(0);
    slot.Service.assign(record.Service);
    slot.Name.assign(record.Name);
    slot.Parameters.assign(record.Parameters);
    // Equality signals when the threshold is reached, not for each record beyond it; a worker
    // arriving later sees the count in its wait condition.
    wake = count == wakeAt;
  }
  if (wake) ready.notify_one();
}

size_t EventQueue::TakeInto(std::vector<QueuedEvent>& out, size_t max) {
  CORVANS_ASSERT(out.size() >= max, "EventQueue::TakeInto needs room for max records");
  std::lock_guard<std::mutex> lock(mutex);
  size_t n = std::min(max, count);
  for (size_t i = 0; i < n; ++i) {
    QueuedEvent& slot = slots[(head + i) % slots.size()];
    out[i].TimeMs = slot.TimeMs;
    out[i].HasSession = slot.HasSession;
    out[i].Session = slot.Session;
    std::swap(out[i].Service, slot.Service);
    std::swap(out[i].Name, slot.Name);
    std::swap(out[i].Parameters, slot.Parameters);
  }
  head = (head + n) % slots.size();
  count -= n;
  return n;
}

void EventQueue::WaitForWork(std::chrono::steady_clock::time_point until) {
  std::unique_lock<std::mutex> lock(mutex);
  // The condition is tested before sleeping and after each wake-up, so an earlier Wake() is not
  // missed and a spurious wake-up does not end the wait.
  ready.wait_until(lock, until, [&] { return woken || count >= wakeAt; });
  woken = false;
}

void EventQueue::Wake() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the lock so it cannot slip between a waiter's test and its sleep. Several calls
    // before one wait count as one.
    woken = true;
  }
  ready.notify_all();
}

size_t EventQueue::Size() const {
  std::lock_guard<std::mutex> lock(mutex);
  return count;
}

uint64_t EventQueue::Dropped() const {
  std::lock_guard<std::mutex> lock(mutex);
  return dropped;
}

}  // namespace Platform
