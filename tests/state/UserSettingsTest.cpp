#include <gtest/gtest.h>

#include "platform/storage/DataFolder.h"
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
  EXPECT_EQ(Platform::Preferences::GetInt("user_settings_vibration", -1), 1);
  Platform::Preferences::SetInt(DataUserSettings::CASH_ADDED_NEW_SKIN, 7);
  EXPECT_FALSE(DataUserSettings::GetBool(DataUserSettings::CASH_ADDED_NEW_SKIN, true)) << "anything but 1 is false";
  Platform::Preferences::SetString(DataUserSettings::SOUND, "1");
  EXPECT_FALSE(DataUserSettings::GetBool(DataUserSettings::SOUND, true)) << "a value that is not a number is false";
}
