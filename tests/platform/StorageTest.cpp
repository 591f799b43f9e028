#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/Preferences.h"
#include "tests/support/TestSupport.h"

using Platform::Preferences;

TEST(DataFolder, DefaultFollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Platform::DataFolder::DefaultPath(), std::filesystem::path("/tmp/xdg-test/corvans"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/tmp/home-test", 1);
  EXPECT_EQ(Platform::DataFolder::DefaultPath(), std::filesystem::path("/tmp/home-test/.local/share/corvans"));
  TestSupport::TempDir dir;
  Platform::DataFolder::SetPath(dir.Path() / "nested" / "data");
  EXPECT_TRUE(std::filesystem::is_directory(Platform::DataFolder::Path()));
  EXPECT_EQ(Platform::DataFolder::PersistentDataPath(), (dir.Path() / "nested" / "data").string());
}

TEST(Preferences, KeepsTypedValuesAcrossAFlushAndDeletesAll) {
  TestSupport::TempDir dir;
  Platform::DataFolder::SetPath(dir.Path());
  Preferences::Reload();
  Preferences::SetInt("user_settings_sound", 1);
  Preferences::SetString("session_id_time", "638000000000000000");
  Preferences::SetInt("gone", 5);
  Preferences::DeleteKey("gone");
  EXPECT_EQ(Preferences::GetInt("session_id_time", -1), -1) << "a text value read as a number gives the default";
  Preferences::Save();
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("user_settings_sound"), 1);
  EXPECT_EQ(Preferences::GetString("session_id_time"), "638000000000000000");
  EXPECT_FALSE(Preferences::HasKey("gone"));
  Preferences::SetInt("unsaved", 1);
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("unsaved")) << "only flushed values reach the disk";
  Preferences::DeleteAll();
  Preferences::Save();
  Preferences::Reload();
  EXPECT_TRUE(Preferences::Keys().empty());
}

TEST(Preferences, AnUnreadableFileIsKeptAsideNotOverwritten) {
  TestSupport::TempDir dir;
  Platform::DataFolder::SetPath(dir.Path());
  dir.Write("prefs.json", "{not json");
  Preferences::Reload();
  TestSupport::LogCapture logs;
  EXPECT_EQ(Preferences::GetInt("x", 7), 7);
  EXPECT_TRUE(logs.Contains("could not be read"));
  Platform::DiskWriter::Flush();
  bool kept = false;
  for (auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) kept = dir.Read(e.path().filename()) == "{not json";
  EXPECT_TRUE(kept);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporaryBehind) {
  TestSupport::TempDir dir;
  auto file = dir.Path() / "save.json";
  std::string big(200 * 1024, 'n');
  Platform::AtomicFile::Write(file, "old");
  Platform::FileOps::SetHookForTests([](const Platform::FileEvent& e) {
    if (e.step == Platform::FileStep::Write && !e.done && e.written > 0) throw std::runtime_error("disk full");
  });
  EXPECT_THROW(Platform::AtomicFile::Write(file, big), Platform::IoError);
  Platform::FileOps::SetHookForTests(nullptr);
  std::string text;
  ASSERT_TRUE(Platform::AtomicFile::Read(file, text));
  EXPECT_EQ(text, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  Platform::AtomicFile::Write(file, big);
  ASSERT_TRUE(Platform::AtomicFile::Read(file, text));
  EXPECT_EQ(text, big);
  EXPECT_FALSE(Platform::AtomicFile::Read(dir.Path() / "missing", text));
}

// Outside input that is not a plain file: the game must neither hang nor read without end.
TEST(AtomicFile, ReadsOnlyRegularFilesWithoutBlockingAndStopsAtTheCapWhileReading) {
  TestSupport::TempDir dir;
  auto at = [&](const char* name) { return dir.Path() / name; };
  std::filesystem::create_symlink("/dev/zero", at("zero"));
  std::filesystem::create_symlink("/dev/null", at("null"));
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(at("folder"));
  std::string text;
  for (const char* name : {"zero", "null", "fifo", "folder"}) {
    try {
      Platform::AtomicFile::Read(at(name), text, 1024);
      ADD_FAILURE() << name << " was read";
    } catch (const Platform::IoError& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << name << ": " << e.what();
    }
  }
  // A sparse file states its size; a /proc file states none and is caught while reading.
  { std::ofstream(at("big")) << ""; }
  std::filesystem::resize_file(at("big"), 2048);
  EXPECT_THROW(Platform::AtomicFile::Read(at("big"), text, 1024), Platform::FileTooLargeError);
  EXPECT_THROW(Platform::AtomicFile::Read("/proc/self/maps", text, 16), Platform::FileTooLargeError);
  dir.Write("plain", "abc");
  std::filesystem::create_symlink(at("plain"), at("link"));
  ASSERT_TRUE(Platform::AtomicFile::Read(at("link"), text, 3)) << "a link to a regular file is followed";
  EXPECT_EQ(text, "abc");
}

namespace {
// Holds the disk worker at its first step until released, so changes pile up behind it;
// records every finished rename (a write landing) in order.
struct HeldWorker {
  std::mutex mutex;
  std::condition_variable cv;
  bool released = false, holding = false;
  std::vector<std::string> landed;
  HeldWorker() {
    Platform::FileOps::SetHookForTests([this](const Platform::FileEvent& e) {
      std::unique_lock<std::mutex> lock(mutex);
      if (!holding) {
        holding = true;
        cv.notify_all();
        cv.wait(lock, [this] { return released; });
      }
      if (e.step == Platform::FileStep::Rename && e.done) landed.push_back(e.file.filename().string());
    });
  }
  ~HeldWorker() { Platform::FileOps::SetHookForTests(nullptr); }
  void WaitUntilHolding() {
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait(lock, [this] { return holding; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    cv.notify_all();
  }
};
std::string Stem(const std::string& tempName) { return tempName.substr(0, tempName.find(".tmp-")); }
}  // namespace

TEST(DiskWriter, WritesInOrderKeepsOnlyTheNewestWaitingBytesAndReadsWhatIsQueued) {
  using Platform::DiskWriter;
  TestSupport::TempDir dir;
  auto a = dir.Path() / "a.json", b = dir.Path() / "b.json", gone = dir.Path() / "gone";
  dir.Write("gone", "old");
  HeldWorker held;
  DiskWriter::Write(a, "a1");
  held.WaitUntilHolding();  // a1 is being made; everything below waits
  DiskWriter::Write(a, "a2");
  DiskWriter::Write(b, "b1");
  DiskWriter::Remove(gone);
  DiskWriter::Write(a, "a3");
  std::string text;
  ASSERT_TRUE(DiskWriter::Read(a, text, 100));
  EXPECT_EQ(text, "a3") << "a load sees the newest queued save";
  EXPECT_FALSE(DiskWriter::Exists(gone)) << "nor a file whose removal is queued";
  EXPECT_FALSE(DiskWriter::Read(gone, text, 100));
  EXPECT_TRUE(std::filesystem::exists(gone)) << "which is still on disk";
  EXPECT_EQ(DiskWriter::Pending(), 4u) << "a2 and a3 are one write";
  held.Release();
  EXPECT_TRUE(DiskWriter::Flush().empty());
  std::vector<std::string> order;
  for (const std::string& f : held.landed) order.push_back(Stem(f));
  EXPECT_EQ(order, (std::vector<std::string>{"a.json", "a.json", "b.json"}))
      << "a3 took a2's place in the queue, ahead of b";
  EXPECT_EQ(dir.Read("a.json"), "a3");
  EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST(DiskWriter, AFailedWriteIsReportedAndKeepsTheFilesThatWaitedOnIt) {
  using Platform::DiskWriter;
  TestSupport::TempDir dir;
  auto save = dir.Path() / "save.json", old = dir.Path() / "save_old";
  dir.Write("save.json", "previous");
  dir.Write("save_old", "older version");
  Platform::FileOps::SetHookForTests([](const Platform::FileEvent& e) {
    if (e.step == Platform::FileStep::Sync && !e.done) throw std::runtime_error("Input/output error");
  });
  TestSupport::LogCapture logs;
  DiskWriter::Write(save, "new");
  DiskWriter::Remove(old, save);
  DiskWriter::Retire(old, "converted", save);
  std::vector<std::string> failures = DiskWriter::Flush();
  Platform::FileOps::SetHookForTests(nullptr);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Input/output error"), std::string::npos) << failures[0];
  EXPECT_TRUE(logs.Contains("DiskWriter : cannot sync"));
  EXPECT_EQ(DiskWriter::FailureCount(), 1u);
  EXPECT_EQ(dir.Read("save.json"), "previous");
  EXPECT_EQ(dir.Read("save_old"), "older version") << "an old file gives way only to a save on disk";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2) << "no temporary left";
  EXPECT_TRUE(DiskWriter::Flush().empty()) << "a failure is returned once";
}

TEST(DataFolder, OpenRefusesAFolderThatCannotBeCreatedOrWritten) {
  TestSupport::TempDir dir;
  dir.Write("file", "x");
  Platform::DataFolder::SetPath(dir.Path() / "file" / "corvans");
  try {
    Platform::DataFolder::Open();
    ADD_FAILURE() << "a folder under a file was opened";
  } catch (const Platform::DataFolderError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot create the data folder " + (dir.Path() / "file").string()),
              std::string::npos)
        << e.what();
  }
  // Even root cannot make files in /sys.
  if (::access("/sys", W_OK) == 0 && std::ofstream("/sys/.corvans-probe")) GTEST_SKIP() << "/sys is writable here";
  Platform::DataFolder::SetPath("/sys");
  try {
    Platform::DataFolder::Open();
    ADD_FAILURE() << "an unwritable folder was opened";
  } catch (const Platform::DataFolderError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot write to the data folder /sys"), std::string::npos) << e.what();
  }
}

TEST(DataFolder, OpenRemovesOnlyTheTemporariesOfInterruptedWritesAndOnlyWhenAlone) {
  TestSupport::TempDir dir;
  const char* stale[] = {"save_DataGameState3.json.tmp-0123456789abcdef", "prefs.json.tmp-fedcba9876543210"};
  const char* kept[] = {"save_DataGameState3.json", "notes.tmp-abc", "x.tmp-0123456789ABCDEF", ".tmp-0123456789abcdef",
                        "y.tmp-0123456789abcdef0"};
  auto writeAll = [&] {
    for (const char* f : stale) dir.Write(f, "torn");
    for (const char* f : kept) dir.Write(f, "mine");
  };
  writeAll();
  Platform::DataFolder::SetPath(dir.Path());
  Platform::DataFolder::Open();
  for (const char* f : stale) EXPECT_FALSE(std::filesystem::exists(dir.Path() / f)) << f;
  for (const char* f : kept) EXPECT_EQ(dir.Read(f), "mine") << f;

  // A second holder of the folder (as another game would be) may be writing those very files.
  writeAll();
  int other = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
  Platform::DataFolder::SetPath(dir.Path());  // lets go of this process's own lock
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  TestSupport::LogCapture logs;
  Platform::DataFolder::Open();
  EXPECT_TRUE(logs.Contains("another process is using"));
  for (const char* f : stale) EXPECT_TRUE(std::filesystem::exists(dir.Path() / f)) << f;
  ::close(other);
}
