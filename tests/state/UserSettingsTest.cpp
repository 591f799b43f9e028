/*
 * Checks the player's switches through the preferences file they are stored in: defaults, round
 * trips, the number of writes, and files that cannot be read. Each test points the data folder at
 * its own temporary directory and then calls `Reload`, in that order, so nothing cached from
 * another test answers. Where files or writes are examined, the disk writer is flushed first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <functional>

#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/FileOps.h"
#include "platform/storage/Preferences.h"
#include "state/data/DataUserSettings.h"
#include "tests/support/TestSupport.h"

using Corvans::Data::DataUserSettings;

TEST(DataUserSettings, DefaultsToOnAndPersistsEachSwitch) {
  TestSupport::TempDir dir;
  Platform::DataFolder::SetPath(dir.Path());
  Platform::Preferences::Reload();
  DataUserSettings s = DataUserSettings::Load();
  EXPECT_TRUE(s.EnabledSound && s.EnabledVibration && s.PrivacyPolicyAccept && s.AdvertisementDataAccept &&
              s.AnalyticsDataAccept);
  s.EnabledSound = false;
  s.AnalyticsDataAccept = false;
  s.Save();
  Platform::Preferences::Reload();  // what is on disk is what counts
  DataUserSettings again = DataUserSettings::Load();
  EXPECT_FALSE(again.EnabledSound);
  EXPECT_FALSE(again.AnalyticsDataAccept);
  EXPECT_TRUE(again.EnabledVibration);
  // This switch was left at its default, yet it must be in the store as 1: `Save` writes all the
  // switches, not just the changed ones.
  EXPECT_EQ(Platform::Preferences::GetInt("user_settings_vibration", -1), 1);
  // The fallback passed below is true, so a false result shows that the stored value was judged
  // and not replaced by the fallback.
  Platform::Preferences::SetInt(DataUserSettings::CASH_ADDED_NEW_SKIN, 7);
  EXPECT_FALSE(DataUserSettings::GetBool(DataUserSettings::CASH_ADDED_NEW_SKIN, true)) << "anything but 1 is false";
  Platform::Preferences::SetString(DataUserSettings::SOUND, "1");
  EXPECT_FALSE(DataUserSettings::GetBool(DataUserSettings::SOUND, true)) << "a value that is not a number is false";
}

// However many keys the store holds, a flush point writes the file once, in time linear in
// the keys (the file used to be rebuilt key by key, and written once per setting).
TEST(DataUserSettings, ASaveWritesThePreferencesOnceAndKeepsEveryKey) {
  TestSupport::TempDir dir;
  std::string many = "{";
  // Produces `{"k0":0,"k1":1,` and so on up to `"k99999":99999`; each value equals its key's
  // number, which makes a lost or mixed-up key easy to spot.
  for (int i = 0; i < 100000; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  dir.Write("prefs.json", many + "}");
  Platform::DataFolder::SetPath(dir.Path());
  Platform::Preferences::Reload();
  // Atomic because the hook may run on the disk writer's thread while the test reads the count.
  std::atomic<int> writes = 0;
  Platform::FileOps::SetHookForTests([&](const Platform::FileEvent& e) {
    // A finished rename of a temporary marks one complete write of the file, so steps such as
    // opening or writing chunks are not counted.
    if (e.step == Platform::FileStep::Rename && e.done && e.file.filename().string().rfind("prefs.json.tmp-", 0) == 0)
      ++writes;
  });
  DataUserSettings s = DataUserSettings::Load();
  s.EnabledVibration = false;
  s.Save();
  Platform::DiskWriter::Flush();
  EXPECT_EQ(writes, 1) << "one write for the five settings";
  s.Save();
  DataUserSettings::SetBool(DataUserSettings::VIBRATION, false);
  Platform::DiskWriter::Flush();
  EXPECT_EQ(writes, 1) << "nothing changed, nothing written";
  // The hook refers to the local `writes`, so it has to go before this function returns.
  Platform::FileOps::SetHookForTests(nullptr);
  Platform::Preferences::Reload();
  // The 100000 keys from the file plus the five settings.
  EXPECT_EQ(Platform::Preferences::Keys().size(), 100005u);
  EXPECT_EQ(Platform::Preferences::GetInt("k99999"), 99999);
  EXPECT_FALSE(DataUserSettings::Load().EnabledVibration);
}

TEST(DataUserSettings, APreferencesFileThatIsNotAPlainSmallFileIsKeptAsideAndTheDefaultsHold) {
  TestSupport::TempDir dir;
  Platform::DataFolder::SetPath(dir.Path());
  auto prefs = dir.Path() / "prefs.json";
  // Reading the link would never end, and opening a FIFO for reading normally blocks until a
  // writer comes, so a careless read would hang the test.
  auto cases = std::vector<std::pair<std::string, std::function<void()>>>{
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", prefs); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(prefs.c_str(), 0644), 0); }},
      {"larger than the cap", [&] {
         // The text says sound is off. If the oversized file were read after all, `EnabledSound`
         // would be false and the check below would fail.
         dir.Write("prefs.json", "{\"user_settings_sound\":0}");
         std::filesystem::resize_file(prefs, Platform::Preferences::kMaxFileBytes + 1);
       }},
  };
  for (auto& [what, make] : cases) {
    make();
    Platform::Preferences::Reload();
    // Capture starts after `Reload`, so the warning has to come from the read that `Load` causes.
    TestSupport::LogCapture logs;
    EXPECT_TRUE(DataUserSettings::Load().EnabledSound) << what;
    EXPECT_TRUE(logs.Contains("could not be read")) << what;
    Platform::DiskWriter::Flush();
    // `symlink_status` looks at the link itself; following it would report on /dev/zero instead.
    // The path must also be free for the next case to create its file.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(prefs))) << what << " is kept aside";
  }
  // One file per case: a later one must not overwrite an earlier one that was set aside.
  size_t aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    aside += e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0;
  EXPECT_EQ(aside, cases.size());
}
