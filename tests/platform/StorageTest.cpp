#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
