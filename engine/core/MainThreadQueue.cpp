/*
 * Collects actions from any thread under a mutex and runs them in Drain with the mutex released.
 * Post appends to `pending`; Drain swaps that list with the empty `running` one, so both keep
 * their capacity between frames.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::vector<std::function<void()>> running;
  // Until SetMainThread is called, the main thread is whichever thread first used the queue.
  std::thread::id mainThread = std::this_thread::get_id();
};
Queue& queue() {
  static Queue* q = new Queue();
  return *q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.pending.push_back(std::move(action));
}

size_t MainThreadQueue::Drain() {
  Queue& q = queue();
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    if (q.pending.empty()) return 0;
    // Actions run outside the lock, so they may call Post; what they post waits for the next
    // Drain.
    q.running.swap(q.pending);
  }
  size_t n = q.running.size();
  for (auto& action : q.running) {
    // A std::exception is logged and the remaining actions still run; the failed one counts in the
    // result.
    try {
      action();
    } catch (const std::exception& e) {
      Log::Exception(std::string("main-thread continuation failed: ") + e.what());
    }
  }
  q.running.clear();
  return n;
}

size_t MainThreadQueue::Pending() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.pending.size();
}

void MainThreadQueue::Clear() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.pending.clear();
}

void MainThreadQueue::SetMainThread() { queue().mainThread = std::this_thread::get_id(); }
bool MainThreadQueue::IsMainThread() { return std::this_thread::get_id() == queue().mainThread; }

}  // namespace Engine
