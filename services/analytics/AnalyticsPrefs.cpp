/*
 * Defines the preference keys of the analytics bookkeeping and the round trip of its moments:
 * NowUnixMs reads the system clock, MomentText turns the value into decimal text for the store,
 * and ReadNumber parses such text back.
 */
#include "services/analytics/AnalyticsPrefs.h"

#include <charconv>
#include <chrono>

#include "platform/storage/Preferences.h"
#include "state/analytics/AnalyticsHooks.h"
#include "state/data/DataUserSettings.h"

namespace Corvans::Controllers::AnalyticsPrefs {

// Taken from AnalyticsHooks rather than spelled again, so the two cannot drift apart.
const std::string SessionId = AnalyticsHooks::kSessionIdKey;
const std::string SessionIdTime = "session_id_time";
const std::string CashCurrentLevel = "analytics_cash_current_level";
const std::string CashLastSubLevel = "analytics_cash_last_sub_level";
const std::string InstallTime = "install_time";
const std::string Day1RetentionSent = "day1_retention_sent";
const std::string LastSentSessionId = "last_sent_session_id";
const std::string LastSentFinishedLevel = "last_sent_finished_level";
const std::string LastSessionDay = "last_session_day";
const std::string CurrentBonusLevel = "current_bonus_level";
const std::string ShareAnalyticsData = Data::DataUserSettings::SHARE_ANALYTICS_DATA;

int64_t NowUnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string MomentText(int64_t unixMs) { return std::to_string(unixMs); }

std::optional<int64_t> ReadNumber(const std::string& key) {
  if (!Platform::Preferences::HasKey(key)) return std::nullopt;
  const std::string text = Platform::Preferences::GetString(key);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be one number: "12x" stops the parse at the x and gives none, as does a
  // value too large for 64 bits.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

}  // namespace Corvans::Controllers::AnalyticsPrefs
