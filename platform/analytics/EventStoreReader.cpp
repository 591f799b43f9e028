/*
 * Opens an existing store read-only and streams its rows to a callback. The constructor either
 * ends with an open handle whose layout version this build knows or throws, so Read and Check use
 * db without testing it. Read builds one SELECT from the filter fields that are set, binds their
 * values and hands over the rows one at a time. It reports failures as EventStoreError, while
 * Check answers through its return value and text.
 */
#include "platform/analytics/EventStoreReader.h"

#include <sqlite3.h>

#include <string>

#include "platform/analytics/EventStore.h"

namespace Platform {

namespace {
std::string Column(sqlite3_stmt* s, int i) {
  // The text is fetched first: that may convert the value, and sqlite3_column_bytes then gives the
  // length of the converted text. NULL becomes the empty text.
  const unsigned char* text = sqlite3_column_text(s, i);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, i))) : "";
}
}  // namespace

EventStoreReader::EventStoreReader(const std::filesystem::path& f) : file(f) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw EventStoreError("no event store at " + file.string());
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw EventStoreError("cannot open " + file.string() + ": " + why);
  }
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* s = nullptr;
  // Stays -1 when the query fails, which tells an unreadable file from a version of 0.
  int version = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    version = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  std::string why;
  if (version < 0) why = sqlite3_errmsg(db);
  else if (version == 0) why = "it is not an event store";
  else if (version > EventStore::kSchemaVersion) why = "it was written by a newer version of the game";
  if (!why.empty()) {
    // A constructor that throws gets no destructor call, so the handle is closed here.
    sqlite3_close(db);
    db = nullptr;
    throw EventStoreError("cannot read " + file.string() + ": " + why);
  }
}

EventStoreReader::~EventStoreReader() { sqlite3_close(db); }

void EventStoreReader::Read(const EventFilter& filter, const std::function<void(const StoredEvent&)>& visit) const {
  // Every condition is a bound parameter: patterns and names from the command line are data.
  std::string sql = "SELECT id, time, session, service, name, parameters FROM events WHERE 1";
  if (!filter.Name.empty()) sql += " AND name GLOB ?1";
  if (!filter.Service.empty()) sql += " AND service = ?2";
  if (filter.Session) sql += " AND session = ?3";
  if (filter.FromMs) sql += " AND time >= ?4";
  if (filter.ToMs) sql += " AND time <= ?5";
  sql += " ORDER BY id";
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    throw EventStoreError("cannot read " + file.string() + ": " + sqlite3_errmsg(db));
  // The parameters are numbered, so a value keeps its place whichever conditions are present;
  // binding a number the statement lacks only returns an error, ignored here.
  sqlite3_bind_text(s, 1, filter.Name.c_str(), -1, SQLITE_STATIC);
  sqlite3_bind_text(s, 2, filter.Service.c_str(), -1, SQLITE_STATIC);
  if (filter.Session) sqlite3_bind_int64(s, 3, *filter.Session);
  if (filter.FromMs) sqlite3_bind_int64(s, 4, *filter.FromMs);
  if (filter.ToMs) sqlite3_bind_int64(s, 5, *filter.ToMs);
  StoredEvent e;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    e.Id = sqlite3_column_int64(s, 0);
    e.TimeMs = sqlite3_column_int64(s, 1);
    // Tested for NULL first, since sqlite3_column_int64 would turn it into 0, a possible session.
    e.Session = sqlite3_column_type(s, 2) == SQLITE_NULL ? std::nullopt : std::optional<int64_t>(sqlite3_column_int64(s, 2));
    e.Service = Column(s, 3);
    e.Name = Column(s, 4);
    e.Parameters = Column(s, 5);
    // The same object is refilled for the next row, so visit must copy what it wants to keep.
    visit(e);
  }
  std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(s);
  if (!why.empty()) throw EventStoreError("cannot read " + file.string() + ": " + why);
}

bool EventStoreReader::Check(std::string& problems) const {
  problems.clear();
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) {
    problems = sqlite3_errmsg(db);
    return false;
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::string line = Column(s, 0);
    if (line != "ok") problems += line + "\n";
  }
  sqlite3_finalize(s);
  return problems.empty();
}

}  // namespace Platform
