#include "platform/storage/DiskWriter.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/KeepAside.h"

namespace Platform {

namespace {
namespace fs = std::filesystem;

struct Change {
  enum class Kind { Write, Remove, Retire, Rename } kind;
  fs::path file;
  std::string bytes;  // Write
  fs::path to;        // Retire (when it cannot be removed) and Rename
  fs::path after;     // made only if the latest write of this file before it succeeded
};

struct WriterState {
  std::mutex mutex;
  std::condition_variable wake;  // the worker: something queued, or stop
  std::condition_variable idle;  // flushers and the exit handler
  std::deque<std::unique_ptr<Change>> queue;
  std::unique_ptr<Change> current;  // taken by the worker, being made
  std::vector<std::string> failures;  // since the last flush
  std::set<fs::path> failedWrites;     // files whose latest write failed (worker only)
  size_t failureCount = 0;            // in the whole run
  bool workerRunning = false;
  bool stopping = false;  // the process is ending: the worker drains the queue and leaves
  std::thread::id workerId;
};

WriterState& writerState() {
  static WriterState* s = new WriterState();  // outlives static destructors that may still save
  return *s;
}

// The change that decides what a file holds once the queue is written, or null. (The names
// files are set aside under are never read back by the game.)
const Change* Newest(WriterState& s, const fs::path& file) {
  for (auto it = s.queue.rbegin(); it != s.queue.rend(); ++it)
    if ((*it)->file == file) return it->get();
  if (s.current && s.current->file == file) return s.current.get();
  return nullptr;
}

bool TakenInQueue(const fs::path& p) {
  // Called with the state locked (from AsideName inside Enqueue).
  WriterState& s = writerState();
  for (const auto& c : s.queue)
    if (c->to == p) return true;
  return s.current && s.current->to == p;
}

void Make(const Change& c) {
  switch (c.kind) {
    case Change::Kind::Write: AtomicFile::Write(c.file, c.bytes); break;
    case Change::Kind::Remove: FileOps::Remove(c.file); break;
    case Change::Kind::Retire:
      try {
        FileOps::Remove(c.file);
      } catch (const IoError& e) {
        // A file left in place would be read again; aside, it never is.
        if (!MoveAside(c.file, c.to)) throw;
        Engine::Log::Warning(std::string("DiskWriter : ") + e.what() + "; kept as " + c.to.string());
      }
      break;
    case Change::Kind::Rename: FileOps::Rename(c.file, c.to); break;
  }
}

void Work() {
  WriterState& s = writerState();
  std::unique_lock<std::mutex> lock(s.mutex);
  s.workerId = std::this_thread::get_id();
  for (;;) {
    s.wake.wait(lock, [&] { return !s.queue.empty() || s.stopping; });
    if (s.queue.empty()) break;
    s.current = std::move(s.queue.front());
    s.queue.pop_front();
    lock.unlock();
    std::string failure;
    const Change& c = *s.current;
    if (!c.after.empty() && s.failedWrites.count(c.after)) {
      // The save this change gives way to is not on disk: what it would remove stays.
      Engine::Log::Warning("DiskWriter : " + c.file.string() + " left as it was: " + c.after.string() +
                           " was not written");
    } else {
      try {
        Make(c);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      if (c.kind == Change::Kind::Write) {
        if (failure.empty()) s.failedWrites.erase(c.file);
        else s.failedWrites.insert(c.file);
      }
    }
    if (!failure.empty()) Engine::Log::Error("DiskWriter : " + failure);
    lock.lock();
    if (!failure.empty()) {
      s.failures.push_back(std::move(failure));
      ++s.failureCount;
    }
    s.current.reset();
    if (s.queue.empty()) s.idle.notify_all();
  }
  s.workerRunning = false;
  s.idle.notify_all();
}

void StopAtExit() {
  WriterState& s = writerState();
  std::unique_lock<std::mutex> lock(s.mutex);
  s.stopping = true;
  s.wake.notify_all();
  s.idle.wait(lock, [&] { return !s.workerRunning; });
}

// fork() copies the queue but not the worker: the child starts its own.
void BeforeFork() { writerState().mutex.lock(); }
void AfterForkInParent() { writerState().mutex.unlock(); }
void AfterForkInChild() {
  WriterState& s = writerState();
  if (s.current) s.queue.push_front(std::move(s.current));
  s.workerRunning = false;
  s.mutex.unlock();
}

// With the state locked.
void StartWorker(WriterState& s) {
  if (s.workerRunning) return;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    std::atexit(StopAtExit);
    pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
  }
  s.workerRunning = true;
  std::thread(Work).detach();
}

void Enqueue(std::unique_ptr<Change> change) {
  WriterState& s = writerState();
  std::unique_lock<std::mutex> lock(s.mutex);
  if (s.stopping) {
    // Past the exit handler no worker runs: the change is made here, in order.
    lock.unlock();
    try {
      Make(*change);
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("DiskWriter : ") + e.what());
      lock.lock();
      s.failures.push_back(e.what());
      ++s.failureCount;
    }
    return;
  }
  s.queue.push_back(std::move(change));
  StartWorker(s);
  s.wake.notify_one();
}
}  // namespace

void DiskWriter::Write(const fs::path& file, std::string bytes) {
  WriterState& s = writerState();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only a change still in the queue can be replaced; the one being made is left to finish.
    for (auto it = s.queue.rbegin(); it != s.queue.rend(); ++it) {
      Change& c = **it;
      if (c.file != file) continue;
      if (c.kind == Change::Kind::Write) {
        c.bytes = std::move(bytes);
        return;
      }
      break;
    }
  }
  Enqueue(std::make_unique<Change>(Change{Change::Kind::Write, file, std::move(bytes), {}}));
}

void DiskWriter::Remove(const fs::path& file, const fs::path& after) {
  {
    WriterState& s = writerState();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto it = s.queue.rbegin(); it != s.queue.rend(); ++it) {
      if ((*it)->file != file) continue;
      if ((*it)->kind == Change::Kind::Remove && (*it)->after == after) return;  // already going
      break;
    }
  }
  Enqueue(std::make_unique<Change>(Change{Change::Kind::Remove, file, {}, {}, after}));
}

fs::path DiskWriter::Retire(const fs::path& file, const std::string& label, const fs::path& after) {
  fs::path aside;
  {
    std::lock_guard<std::mutex> lock(writerState().mutex);
    aside = AsideName(file, label, TakenInQueue);
  }
  Enqueue(std::make_unique<Change>(Change{Change::Kind::Retire, file, {}, aside, after}));
  return aside;
}

fs::path DiskWriter::KeepAside(const fs::path& file, const std::string& label) {
  fs::path aside;
  {
    std::lock_guard<std::mutex> lock(writerState().mutex);
    aside = AsideName(file, label, TakenInQueue);
  }
  Enqueue(std::make_unique<Change>(Change{Change::Kind::Rename, file, {}, aside}));
  return aside;
}

bool DiskWriter::Read(const fs::path& file, std::string& out, size_t maxBytes) {
  WriterState& s = writerState();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (const Change* c = Newest(s, file)) {
      if (c->kind != Change::Kind::Write) return false;
      out = c->bytes;
      return true;
    }
  }
  return AtomicFile::Read(file, out, maxBytes);
}

bool DiskWriter::Exists(const fs::path& file) {
  WriterState& s = writerState();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (const Change* c = Newest(s, file)) return c->kind == Change::Kind::Write;
  }
  std::error_code ec;
  return fs::exists(file, ec);
}

std::vector<std::string> DiskWriter::Flush() {
  WriterState& s = writerState();
  std::unique_lock<std::mutex> lock(s.mutex);
  CORVANS_ASSERT(!s.workerRunning || s.workerId != std::this_thread::get_id(), "DiskWriter::Flush on its own worker");
  if (!s.queue.empty() && !s.stopping) StartWorker(s);  // a forked child's inherited queue
  s.idle.wait(lock, [&] { return s.queue.empty() && !s.current; });
  return std::exchange(s.failures, {});
}

size_t DiskWriter::FailureCount() {
  WriterState& s = writerState();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.failureCount;
}

size_t DiskWriter::Pending() {
  WriterState& s = writerState();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.queue.size() + (s.current ? 1 : 0);
}

}  // namespace Platform
