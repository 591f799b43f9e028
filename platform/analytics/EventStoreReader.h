#pragma once
// Reads the local event store (see EventStore.h) without changing it, while the game may be
// writing to it: for the designers' tool and for tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace Platform {

struct StoredEvent {
  int64_t Id = 0;
  int64_t TimeMs = 0;
  std::optional<int64_t> Session;
  std::string Service;
  std::string Name;
  std::string Parameters;  // a JSON object
};

// Every set field narrows the events read; times are Unix milliseconds, both ends included.
struct EventFilter {
  std::string Name;     // a glob pattern ("game_*"); empty: every name
  std::string Service;  // empty: every service
  std::optional<int64_t> Session;
  std::optional<int64_t> FromMs;
  std::optional<int64_t> ToMs;
};

class EventStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EventStoreReader {
 public:
  // Throws EventStoreError when the file is missing or is not an event store this build reads.
  explicit EventStoreReader(const std::filesystem::path& file);
  ~EventStoreReader();
  EventStoreReader(const EventStoreReader&) = delete;
  EventStoreReader& operator=(const EventStoreReader&) = delete;

  // The matching events in the order they were written. Throws EventStoreError when reading fails.
  void Read(const EventFilter& filter, const std::function<void(const StoredEvent&)>& visit) const;
  // Whether the store is sound (SQLite's integrity check); the problems found otherwise.
  bool Check(std::string& problems) const;

 private:
  sqlite3* db = nullptr;
  std::filesystem::path file;
};

}  // namespace Platform
