#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/EventStore.h"
#include "platform/analytics/EventStoreReader.h"
#include "tests/support/TestSupport.h"

using Platform::EventRecord;
using Platform::EventStore;
using Platform::EventStoreOptions;
using Platform::EventStoreReader;
using Platform::StoredEvent;

namespace {
std::vector<StoredEvent> ReadAll(const std::filesystem::path& file, Platform::EventFilter filter = {}) {
  std::vector<StoredEvent> out;
  EventStoreReader(file).Read(filter, [&](const StoredEvent& e) { out.push_back(e); });
  return out;
}

EventRecord Record(const std::string& name, const std::string& parameters, std::optional<int64_t> session = 1,
                   int64_t timeMs = 1000) {
  return {timeMs, session, "metrics", name, parameters};
}

EventStoreOptions Options(const std::filesystem::path& file) {
  EventStoreOptions o;
  o.File = file;
  return o;
}
}  // namespace

TEST(EventStore, WritesEventsInOrderAndKeepsThemAcrossReopening) {
  TestSupport::TempDir dir;
  const auto file = dir.Path() / "sub" / "analytics.db";
  {
    EventStore store(Options(file));
    store.Push(Record("first", R"({"a":1})", 3, 100));
    store.Push({200, std::nullopt, "attribution", "sessions_start_1", "{}"});
    store.Flush();
    EXPECT_EQ(store.Written(), 2u);
  }
  {
    EventStore store(Options(file));
    store.Push(Record("third", "{}", 4, 300));
  }  // closing writes what is queued
  auto rows = ReadAll(file);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Name, "first");
  EXPECT_EQ(rows[0].Parameters, R"({"a":1})");
  EXPECT_EQ(rows[0].Session, 3);
  EXPECT_EQ(rows[0].TimeMs, 100);
  EXPECT_EQ(rows[1].Service, "attribution");
  EXPECT_FALSE(rows[1].Session.has_value()) << "an event without a session stores NULL";
  EXPECT_EQ(rows[2].Name, "third");

  Platform::EventFilter filter;
  filter.Name = "*i*";
  filter.FromMs = 150;
  EXPECT_EQ(ReadAll(file, filter).size(), 2u) << "sessions_start_1 and third";
  filter.Session = 4;
  ASSERT_EQ(ReadAll(file, filter).size(), 1u);
  filter = {};
  filter.Service = "attribution";
  EXPECT_EQ(ReadAll(file, filter).size(), 1u);
  filter = {};
  filter.Name = "x' OR 1=1 --";
  EXPECT_TRUE(ReadAll(file, filter).empty()) << "a filter is data, not SQL";
}

TEST(EventStore, DropsTheOldestRowsPastTheLimit) {
  TestSupport::TempDir dir;
  const auto file = dir.Path() / "analytics.db";
  EventStoreOptions o = Options(file);
  o.MaxRows = 50;
  o.BatchSize = 16;
  {
    EventStore store(o);
    for (int i = 0; i < 130; ++i) store.Push(Record("e" + std::to_string(i), "{}"));
  }
  auto rows = ReadAll(file);
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows.front().Name, "e80");
  EXPECT_EQ(rows.back().Name, "e129");
}

TEST(EventStore, AFullQueueDropsItsOldestRecords) {
  TestSupport::TempDir dir;
  const auto file = dir.Path() / "analytics.db";
  // Keep the writer away from the queue while it fills: the store file is a folder for now.
  std::filesystem::create_directories(file);
  EventStoreOptions o = Options(file);
  o.QueueCapacity = 8;
  o.FlushIntervalMs = 20;
  TestSupport::LogCapture logs;
  {
    EventStore store(o);
    for (int i = 0; i < 20; ++i) store.Push(Record("e" + std::to_string(i), "{}"));
    EXPECT_EQ(store.Dropped(), 12u);
    store.Flush();  // the writer cannot write: Flush does not wait for ever
    std::filesystem::remove(file);
    store.Flush();
  }
  EXPECT_TRUE(logs.Contains("cannot open")) << "the failure is logged";
  auto rows = ReadAll(file);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.front().Name, "e12");
}

TEST(EventStore, KeepsAsideAFileThatIsNotAStoreAndLeavesANewerOneAlone) {
  TestSupport::TempDir dir;
  dir.Write("analytics.db", "these are not the pages of a database, but they are kept");
  {
    EventStore store(Options(dir.Path() / "analytics.db"));
    store.Push(Record("after", "{}"));
  }
  ASSERT_EQ(ReadAll(dir.Path() / "analytics.db").size(), 1u);
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = e.path().filename().string();
    if (name.rfind("analytics.db.unreadable-", 0) == 0 && name.find("-wal") == std::string::npos)
      kept = dir.Read(name) == "these are not the pages of a database, but they are kept";
  }
  EXPECT_TRUE(kept) << "the old file is kept aside, unchanged";

  // A store of a newer layout: nothing is written to it, and the reader refuses it too.
  const auto newer = dir.Path() / "newer.db";
  {
    EventStore store(Options(newer));
    store.Push(Record("mine", "{}"));
  }
  {
    // The layout version a newer game would write: SQLite keeps user_version at offset 60
    // of the file's header, big-endian.
    std::fstream f(newer, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(60);
    const char version[4] = {0, 0, 0, 9};
    f.write(version, 4);
  }
  const auto sizeBefore = std::filesystem::file_size(newer);
  TestSupport::LogCapture logs;
  {
    EventStore store(Options(newer));
    store.Push(Record("lost", "{}"));
    store.Flush();
    EXPECT_EQ(store.Dropped(), 1u);
  }
  EXPECT_TRUE(logs.Contains("newer version"));
  EXPECT_EQ(std::filesystem::file_size(newer), sizeBefore);
  EXPECT_THROW(EventStoreReader{newer}, Platform::EventStoreError);
  EXPECT_THROW(EventStoreReader{dir.Path() / "missing.db"}, Platform::EventStoreError);
}

// A writer process killed in the middle of its work: every transaction it committed is
// there, the one it had begun is not there at all, and the file is sound.
TEST(EventStore, SurvivesAKilledWriterWithoutCorruptionOrAPartialBatch) {
  TestSupport::TempDir dir;
  const auto file = dir.Path() / "analytics.db";
  constexpr int kBatch = 400;
  const std::string padding(600, 'p');
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The writer: batches of kBatch records, for ever. The writer thread wakes when a whole
    // batch is queued and the next one is queued only once it is written, so each batch is
    // one transaction.
    close(ready[0]);
    EventStoreOptions o = Options(file);
    o.BatchSize = kBatch;
    o.QueueCapacity = kBatch;
    o.FlushIntervalMs = 60000;
    o.MaxRows = 0;
    EventStore store(o);
    for (int batch = 0;; ++batch) {
      for (int i = 0; i < kBatch; ++i) {
        const std::string p = R"({"batch":)" + std::to_string(batch) + R"(,"i":)" + std::to_string(i) +
                              R"(,"pad":")" + padding + R"("})";
        store.Push(Record("e", p, batch));
      }
      while (store.Written() < static_cast<uint64_t>(batch + 1) * kBatch)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (batch == 2 && write(ready[1], "r", 1) != 1) _exit(3);
    }
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1) << "the writer wrote its first batches";
  close(ready[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  EventStoreReader reader(file);
  std::string problems;
  EXPECT_TRUE(reader.Check(problems)) << problems;
  std::map<int64_t, std::vector<int>> batches;
  reader.Read({}, [&](const StoredEvent& e) {
    auto p = nlohmann::json::parse(e.Parameters);
    batches[p["batch"].get<int64_t>()].push_back(p["i"].get<int>());
  });
  ASSERT_GE(batches.size(), 3u);
  int64_t expected = 0;
  for (const auto& [batch, items] : batches) {
    EXPECT_EQ(batch, expected++) << "batches are committed in order, none missing";
    ASSERT_EQ(items.size(), static_cast<size_t>(kBatch)) << "batch " << batch << " is whole";
    for (int i = 0; i < kBatch; ++i) ASSERT_EQ(items[static_cast<size_t>(i)], i);
  }
  // And the game goes on writing to it.
  {
    EventStore store(Options(file));
    store.Push(Record("after the kill", "{}"));
  }
  Platform::EventFilter after;
  after.Name = "after the kill";
  EXPECT_EQ(ReadAll(file, after).size(), 1u);
}
