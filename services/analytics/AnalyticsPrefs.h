#pragma once
// The analytics bookkeeping in the preferences store: its keys (as strings made once, so a
// lookup on every event builds none) and the form of its stored moments, Unix milliseconds
// in decimal.
#include <cstdint>
#include <optional>
#include <string>

namespace Corvans::Controllers::AnalyticsPrefs {

extern const std::string SessionId;             // "session_id"
extern const std::string SessionIdTime;         // "session_id_time"
extern const std::string CashCurrentLevel;      // "analytics_cash_current_level"
extern const std::string CashLastSubLevel;      // "analytics_cash_last_sub_level"
extern const std::string InstallTime;           // "install_time"
extern const std::string Day1RetentionSent;     // "day1_retention_sent"
extern const std::string LastSentSessionId;     // "last_sent_session_id"
extern const std::string LastSentFinishedLevel; // "last_sent_finished_level"
extern const std::string LastSessionDay;        // "last_session_day"
extern const std::string CurrentBonusLevel;     // "current_bonus_level"
extern const std::string ShareAnalyticsData;    // the user setting of the consent gate

int64_t NowUnixMs();
std::string MomentText(int64_t unixMs);
// The stored decimal number, or none when it is absent or not a number.
std::optional<int64_t> ReadNumber(const std::string& key);

}  // namespace Corvans::Controllers::AnalyticsPrefs
