#include "state/data/DataUserSettings.h"

#include "platform/storage/Preferences.h"

namespace Corvans::Data {

DataUserSettings DataUserSettings::Load() {
  DataUserSettings s;
  s.EnabledSound = GetBool(SOUND, true);
  s.EnabledVibration = GetBool(VIBRATION, true);
  s.PrivacyPolicyAccept = GetBool(PRIVACY_POLICY_ACCEPT, true);
  s.AdvertisementDataAccept = GetBool(SHARE_ADVERTISEMENT_DATA, true);
  s.AnalyticsDataAccept = GetBool(SHARE_ANALYTICS_DATA, true);
  return s;
}

namespace {
void Put(const std::string& key, bool value) { Platform::Preferences::SetInt(key, value ? 1 : 0); }
}  // namespace

void DataUserSettings::Save() const {
  // One flush for the whole record: a flush per key rewrote the file five times over.
  Put(SOUND, EnabledSound);
  Put(VIBRATION, EnabledVibration);
  Put(PRIVACY_POLICY_ACCEPT, PrivacyPolicyAccept);
  Put(SHARE_ADVERTISEMENT_DATA, AdvertisementDataAccept);
  Put(SHARE_ANALYTICS_DATA, AnalyticsDataAccept);
  Platform::Preferences::Save();
}

void DataUserSettings::SetBool(const std::string& key, bool value) {
  Put(key, value);
  Platform::Preferences::Save();
}

bool DataUserSettings::GetBool(const std::string& key, bool defaultValue) {
  if (!Platform::Preferences::HasKey(key)) return defaultValue;
  return Platform::Preferences::GetInt(key, 0) == 1;  // a value that is not a number reads as false
}

}  // namespace Corvans::Data
