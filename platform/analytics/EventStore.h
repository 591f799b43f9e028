#pragma once
// The local event store: one SQLite table of events in the data folder,
//
//   events(id, time, session, service, name, parameters)
//
// with `time` in Unix milliseconds, `session` the event's "session_id" (NULL when it carries
// none) and `parameters` a JSON object. Push only queues (a bounded queue: past its capacity
// the oldest queued record is dropped); a writer thread takes what is queued and writes it in
// transactions of at most BatchSize records, at the latest every FlushIntervalMs. Each
// transaction also deletes the oldest rows past MaxRows.
//
// The database is in WAL mode with normal syncing: a killed process (or a crash of the game)
// leaves every committed transaction in place and none of one it had not finished; only a
// power loss can take back the last transactions. A file that is not such a store is kept
// aside under a time-stamped name and a new store starts; a store written by a newer version
// of the game is left untouched and nothing is written to it.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/analytics/EventSink.h"

namespace Platform {

struct EventStoreOptions {
  std::filesystem::path File;
  int64_t MaxRows = 200000;
  size_t QueueCapacity = 8192;
  size_t BatchSize = 512;
  int FlushIntervalMs = 250;
};

class EventStore final : public EventSink {
 public:
  // The version of the table layout this build writes (SQLite's user_version).
  static constexpr int kSchemaVersion = 1;

  explicit EventStore(EventStoreOptions options);
  // Writes what is queued, then stops the writer.
  ~EventStore() override;
  EventStore(const EventStore&) = delete;
  EventStore& operator=(const EventStore&) = delete;

  void Push(const EventRecord& record) override;
  // Waits until everything pushed before the call has been written, or given up on because
  // the store cannot be written. For shutdown, tools and tests, not for a frame.
  void Flush();

  uint64_t Written() const;
  // Records lost: dropped from a full queue, or given up on at shutdown.
  uint64_t Dropped() const;
  const std::filesystem::path& File() const;

 private:
  struct Writer;
  std::unique_ptr<Writer> writer;
};

}  // namespace Platform
