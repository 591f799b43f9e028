#pragma once
// The player's switches and privacy consents, kept in the preferences store (1 or 0 per key)
// and read afresh wherever they are needed.
#include <string>

namespace Corvans::Data {

class DataUserSettings {
 public:
  static constexpr const char* SOUND = "user_settings_sound";
  static constexpr const char* VIBRATION = "user_settings_vibration";
  static constexpr const char* PRIVACY_POLICY_ACCEPT = "privacy_policy_accept";
  static constexpr const char* SHARE_ADVERTISEMENT_DATA = "share_advertisement_data";
  static constexpr const char* SHARE_ANALYTICS_DATA = "share_analytics_data";
  static constexpr const char* CASH_ADDED_NEW_SKIN = "cash_added_new_skin";

  bool EnabledSound = true;
  bool EnabledVibration = true;
  bool PrivacyPolicyAccept = true;
  bool AdvertisementDataAccept = true;
  bool AnalyticsDataAccept = true;

  static DataUserSettings Load();
  // Writes every field, then flushes the store once.
  void Save() const;
  static void SetBool(const std::string& key, bool value);
  // True exactly when the stored integer (or the default, when absent) is 1.
  static bool GetBool(const std::string& key, bool defaultValue);
};

}  // namespace Corvans::Data
