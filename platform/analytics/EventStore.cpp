/*
 * Push counts a record and queues it; one writer thread, started by the constructor, takes batches
 * from the queue and inserts each batch in one transaction. The SQLite handle, its statements, the
 * batch and the pending count belong to that thread alone until the destructor has joined it.
 * Except at shutdown, a batch that fails stays in memory for the next round, after the file has
 * been set aside if SQLite calls it damaged. Flush sleeps on a condition variable until the
 * written, given-up and dropped records add up to the number pushed before it, or a failure has
 * been reported.
 */
#include "platform/analytics/EventStore.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/analytics/EventQueue.h"
#include "platform/storage/KeepAside.h"

namespace Platform {

namespace {
// Each statement commits on its own, so user_version comes last: a crash in between leaves it at 0
// and the next Open runs the whole text again, where IF NOT EXISTS passes over what is already
// there. AUTOINCREMENT keeps ids rising in the order of insertion, which pruning by id relies on.
const char* kCreate =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time INTEGER NOT NULL,"
    " session INTEGER,"
    " service TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " parameters TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_name ON events(name);"
    "PRAGMA user_version = 1;";
const char* kInsert = "INSERT INTO events(time, session, service, name, parameters) VALUES(?1, ?2, ?3, ?4, ?5)";
const char* kPrune = "DELETE FROM events WHERE id <= ?1";

void Warn(const std::string& text) { Engine::Log::Warning("EventStore : " + text); }
void Fail(const std::string& text) { Engine::Log::Error("EventStore : " + text); }

// What opening found.
enum class OpenResult { OPEN, NOT_A_STORE, NEWER, UNAVAILABLE };
}  // namespace

struct EventStore::Writer {
  // Must stay declared before queue and batch: members are built in declaration order, and those
  // two take their sizes from here.
  EventStoreOptions options;
  EventQueue queue;
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> pushed{0};
  std::atomic<uint64_t> written{0};
  std::atomic<uint64_t> givenUp{0};
  std::mutex settledMutex;
  std::condition_variable settledChanged;

  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* prune = nullptr;
  bool untouchable = false;   // written by a newer version: never written to
  std::atomic<bool> reportedFailure{false};  // read by Flush on other threads
  std::vector<QueuedEvent> batch;
  size_t pending = 0;         // records of `batch` not yet written
  std::thread thread;

  explicit Writer(EventStoreOptions o)
      : options(std::move(o)), queue(options.QueueCapacity, options.BatchSize), batch(std::max<size_t>(options.BatchSize, 1)) {
    thread = std::thread([this] { Run(); });
  }

  ~Writer() {
    stop = true;
    queue.Wake();
    thread.join();
    Close();
  }

  uint64_t Settled() const { return written + givenUp + queue.Dropped(); }

  void Run() {
    const auto interval = std::chrono::milliseconds(std::max(options.FlushIntervalMs, 1));
    for (;;) {
      queue.WaitForWork(std::chrono::steady_clock::now() + interval);
      // Read before writing, so the round that sees stop still tries to write what was queued
      // before it was set; a stop set during WriteQueued gets one more round.
      const bool stopping = stop;
      WriteQueued();
      if (stopping) {
        GiveUpPending();
        break;
      }
    }
    NotifySettled();
  }

  void WriteQueued() {
    while (EnsureOpen()) {
      // A non-zero pending is a batch that failed earlier; it goes first and is not overwritten,
      // which keeps the events in order.
      if (pending == 0) pending = queue.TakeInto(batch, batch.size());
      if (pending == 0) break;
      if (!WriteBatch()) break;  // kept for the next round
      written += pending;
      pending = 0;
      NotifySettled();
    }
    if (db == nullptr && untouchable) GiveUpPending();
    if (reportedFailure) NotifySettled();
  }

  // At shutdown, or for a store that must not be written: what cannot be written is counted.
  void GiveUpPending() {
    uint64_t lost = pending;
    pending = 0;
    while (size_t n = queue.TakeInto(batch, batch.size())) lost += n;
    if (lost > 0) {
      givenUp += lost;
      Warn(std::to_string(lost) + " events could not be written to " + options.File.string());
    }
    NotifySettled();
  }

  // The counters change without the mutex. Taking it here, even for nothing, waits out a Flush
  // that has tested its condition but is not asleep yet; without it the notification could fall
  // into that gap and be missed.
  void NotifySettled() {
    { std::lock_guard<std::mutex> lock(settledMutex); }
    settledChanged.notify_all();
  }

  bool WriteBatch() {
    bool ok = Exec("BEGIN IMMEDIATE");
    sqlite3_int64 last = 0;
    for (size_t i = 0; ok && i < pending; ++i) {
      const QueuedEvent& e = batch[i];
      sqlite3_bind_int64(insert, 1, e.TimeMs);
      if (e.HasSession) sqlite3_bind_int64(insert, 2, e.Session);
      else sqlite3_bind_null(insert, 2);
      // SQLITE_STATIC makes no copy: the strings in batch must stay unchanged until the step below
      // is done.
      sqlite3_bind_text(insert, 3, e.Service.data(), static_cast<int>(e.Service.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 4, e.Name.data(), static_cast<int>(e.Name.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 5, e.Parameters.data(), static_cast<int>(e.Parameters.size()), SQLITE_STATIC);
      ok = sqlite3_step(insert) == SQLITE_DONE;
      sqlite3_reset(insert);
      last = sqlite3_last_insert_rowid(db);
    }
    // Ids serve as the row count: with MaxRows 200000 and last 200512, rows up to id 512 go, in
    // the same transaction as the inserts. A MaxRows of 0 or less turns pruning off.
    if (ok && options.MaxRows > 0 && last > options.MaxRows) {
      sqlite3_bind_int64(prune, 1, last - options.MaxRows);
      ok = sqlite3_step(prune) == SQLITE_DONE;
      sqlite3_reset(prune);
    }
    if (ok) ok = Exec("COMMIT");
    if (ok) {
      if (reportedFailure) Warn("writing again to " + options.File.string());
      reportedFailure = false;
      return true;
    }
    // Taken before ROLLBACK, whose own result would replace the code and message.
    const int code = sqlite3_extended_errcode(db);
    const std::string why = sqlite3_errmsg(db);
    Exec("ROLLBACK");
    if (!reportedFailure) Fail("cannot write to " + options.File.string() + ": " + why + "; retrying");
    reportedFailure = true;
    // A store that turned out broken while in use is replaced like one found broken.
    if ((code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB) {
      // The file is closed before it is renamed; pending is left alone, so the batch goes into the
      // new store.
      Close();
      KeepAsideStore("it is damaged");
    }
    return false;
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool EnsureOpen() {
    if (db != nullptr) return true;
    if (untouchable) return false;
    OpenResult r = Open();
    // One fresh start per call: if the second Open fails as well, the failure is reported and a
    // later round tries again.
    if (r == OpenResult::NOT_A_STORE) {
      Close();
      KeepAsideStore("it is not an event store");
      r = Open();
    }
    if (r == OpenResult::NEWER) {
      untouchable = true;
      Fail(options.File.string() + " was written by a newer version of the game; no events are written to it");
    } else if (r != OpenResult::OPEN && !reportedFailure) {
      reportedFailure = true;
      Fail("cannot open " + options.File.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory") + "; retrying");
    }
    if (r != OpenResult::OPEN) Close();
    return r == OpenResult::OPEN;
  }

  OpenResult Open() {
    std::error_code ec;
    std::filesystem::create_directories(options.File.parent_path(), ec);
    if (sqlite3_open_v2(options.File.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      return OpenResult::UNAVAILABLE;
    sqlite3_busy_timeout(db, 5000);
    int version = 0;
    int rc = sqlite3_exec(
        db, "PRAGMA user_version",
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : 0;
          return 0;
        },
        &version, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    // Checked before the journal mode is set, because that can change the file and a newer store
    // must stay as it is.
    if (version > kSchemaVersion) return OpenResult::NEWER;
    if (!Exec("PRAGMA journal_mode = WAL") || !Exec("PRAGMA synchronous = NORMAL")) return Classify(sqlite3_errcode(db));
    if (version == 0 && !Exec(kCreate)) return Classify(sqlite3_errcode(db));
    if (sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kPrune, -1, &prune, nullptr) != SQLITE_OK)
      return OpenResult::NOT_A_STORE;  // an "events" table of another layout
    if (reportedFailure) Warn("opened " + options.File.string());
    reportedFailure = false;
    return OpenResult::OPEN;
  }

  static OpenResult Classify(int rc) {
    // The low byte is the primary code; an extended code such as SQLITE_CORRUPT_INDEX folds back
    // to SQLITE_CORRUPT.
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? OpenResult::NOT_A_STORE : OpenResult::UNAVAILABLE;
  }

  void Close() {
    sqlite3_finalize(insert);
    sqlite3_finalize(prune);
    insert = prune = nullptr;
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
  }

  // The file and its write-ahead log go aside together; the shared-memory index is rebuilt.
  void KeepAsideStore(const std::string& why) {
    const std::filesystem::path& file = options.File;
    std::filesystem::path aside = KeepAside(file);
    std::error_code ec;
    std::filesystem::path wal = file;
    wal += "-wal";
    std::filesystem::path shm = file;
    shm += "-shm";
    // SQLite pairs a log with its database by name, so the log takes the file's new name too; left
    // behind, it would lie next to the new store.
    if (!aside.empty() && std::filesystem::exists(wal, ec)) {
      std::filesystem::path walAside = aside;
      walAside += "-wal";
      std::filesystem::rename(wal, walAside, ec);
    }
    std::filesystem::remove(shm, ec);
    Warn(file.string() + " cannot be used (" + why + "); kept as " + aside.string() + ", starting a new store");
  }
};

EventStore::EventStore(EventStoreOptions options) : writer(std::make_unique<Writer>(std::move(options))) {}

EventStore::~EventStore() = default;

void EventStore::Push(const EventRecord& record) {
  // Counted before queuing, so the writer cannot settle a record that pushed does not include yet.
  ++writer->pushed;
  writer->queue.Push(record);
}

void EventStore::Flush() {
  const uint64_t target = writer->pushed;
  writer->queue.Wake();
  std::unique_lock<std::mutex> lock(writer->settledMutex);
  writer->settledChanged.wait(lock, [&] {
    if (writer->Settled() >= target) return true;
    // The writer is retrying a store it cannot write: do not wait for it.
    return writer->reportedFailure.load();
  });
}

uint64_t EventStore::Written() const { return writer->written; }
uint64_t EventStore::Dropped() const { return writer->givenUp + writer->queue.Dropped(); }
const std::filesystem::path& EventStore::File() const { return writer->options.File; }

}  // namespace Platform
