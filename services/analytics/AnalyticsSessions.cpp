// Sessions, milestones and the install, launch and daily events.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/registry/ToolBox.h"
#include "core/tools/DateTimeHelper.h"
#include "core/tools/PlovexLogger.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/storage/Preferences.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsLog.h"
#include "services/analytics/AnalyticsPrefs.h"
#include "state/controllers/DataHelper.h"
#include "state/data/DataUserSettings.h"
#include "state/data/RemoteConfigs.h"

namespace Corvans::Controllers {

namespace {
namespace Prefs = AnalyticsPrefs;
using Platform::Preferences;

constexpr int64_t kSessionGapMs = 5 * 60 * 1000;
constexpr int64_t kHourMs = 60 * 60 * 1000;
constexpr int64_t kDaySeconds = 24 * 60 * 60;
// The look-up moment is saved at most this often (and with every other save of the store):
// saving it on every event would put a disk write on the main thread each time.
constexpr int64_t kStampSaveEveryMs = 60 * 1000;
constexpr int kSessionMilestones[] = {1, 3, 5, 10};
constexpr int kLevelMilestones[] = {1, 3, 7, 14, 30, 60};

// Kept in memory only. It starts at 0, so the first look-up of a run normally saves the moment.
int64_t lastStampSaveMs = 0;

template <size_t N>
bool IsMilestone(const int (&list)[N], int n) {
  return std::find(std::begin(list), std::end(list), n) != std::end(list);
}

// A context of the install events: no level, session 1.
Analytics::CommonContext InstallContext(int64_t coins) {
  Analytics::CommonContext ctx;
  ctx.Coins = coins;
  ctx.LevelNumber = -1;
  ctx.SessionId = 1;
  ctx.SubLevelNumber = -1;
  return ctx;
}

// "d.hh:mm:ss", the days left out when there are none.
std::string SpanText(int64_t ms) {
  // A negative span, as after a clock set back, shows as zero. 90061000 ms are 90061 s and give
  // "1.01:01:01".
  const int64_t s = std::max<int64_t>(ms, 0) / 1000;
  char text[48];
  if (s >= kDaySeconds)
    std::snprintf(text, sizeof text, "%lld.%02lld:%02lld:%02lld", static_cast<long long>(s / kDaySeconds),
                  static_cast<long long>(s / 3600 % 24), static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60));
  return text;
}

// Whether `number` is a milestone of `list` not reported yet under `key`; if so it is stored.
template <size_t N>
bool TakeMilestone(const int (&list)[N], const std::string& key, int number) {
  // Only the last number taken is remembered: after 3, another 3 is refused, while 5 passes and
  // replaces it. The callers' numbers must therefore grow, as an earlier milestone coming back
  // would pass again.
  if (!IsMilestone(list, number) || Preferences::GetInt(key, -1) == number) return false;
  Preferences::SetInt(key, number);
  // Saved before the caller sends, so a run that ends in between loses the milestone rather than
  // sending it twice.
  Preferences::Save();
  return true;
}
}  // namespace

// Returns the session number and, with the same call, renews the look-up moment: a session lasts
// as long as calls keep coming within the gap.
int Analytics::GetSessionId() {
  const int64_t now = Prefs::NowUnixMs();
  // With no moment stored, numbering starts at 1, whatever number the store holds.
  if (Preferences::GetString(Prefs::SessionIdTime).empty()) {
    Preferences::SetInt(Prefs::SessionId, 1);
    Preferences::SetString(Prefs::SessionIdTime, Prefs::MomentText(now));
    Preferences::Save();
    lastStampSaveMs = now;
    // Called last, with number and moment already stored, so a look-up made while these events are
    // sent would find session 1 and not open another.
    OnNewSessionNumber(1);
    return 1;
  }
  int number = Preferences::GetInt(Prefs::SessionId, 0);
  // A moment that cannot be read counts as long ago: a session may split, never merge.
  const std::optional<int64_t> last = Prefs::ReadNumber(Prefs::SessionIdTime);
  // With the last look-up at 0, a call at 300000 ms still belongs to the session and one at 300001
  // opens the next. A clock set back gives a negative difference and keeps the session.
  const bool newSession = !last || now - *last > kSessionGapMs;
  if (newSession) {
    ++number;
    Preferences::SetInt(Prefs::SessionId, number);
  }
  Preferences::SetString(Prefs::SessionIdTime, Prefs::MomentText(now));
  // The last test is for a clock set back: without it the difference would stay negative and hold
  // off saves until the clock caught up.
  if (newSession || now - lastStampSaveMs >= kStampSaveEveryMs || now < lastStampSaveMs) {
    Preferences::Save();
    lastStampSaveMs = now;
  }
  if (newSession) OnNewSessionNumber(number);
  return number;
}

void Analytics::OnNewSessionNumber(int number) {
  AnalyticsLog().LogDebug("SESSION ID ", number);
  OnABSegment(number);
  TrySendSessionNumber(number);
}

void Analytics::TrySendSessionNumber(int sessionId) {
  if (TakeMilestone(kSessionMilestones, Prefs::LastSentSessionId, sessionId))
    SendMilestone("sessions_start_" + std::to_string(sessionId));
}

void Analytics::OnGameTotalFinishedLevel(int levelNumber) {
  if (TakeMilestone(kLevelMilestones, Prefs::LastSentFinishedLevel, levelNumber))
    SendMilestone("level_" + std::to_string(levelNumber) + "_finished");
}

void Analytics::OnABSegment(int sessionId) {
  std::shared_ptr<Data::RemoteConfigs> remote = Data::RemoteConfigs::LoadConfig();
  const std::string segment = remote ? remote->ABSegment : "";
  if (segment.empty()) return;
  AnalyticsLog().LogDebug("AB SEGMENT: ", segment);
  CommonContext ctx;
  // Stays -1 when no DataHelper is registered or it has no game state yet.
  ctx.Coins = -1;
  if (Plovex::Common::ToolBox::Has<DataHelper>()) {
    const DataHelper* data = Plovex::Common::ToolBox::Get<DataHelper>();
    if (data->HasGameState()) ctx.Coins = data->GameState().Money;
  }
  ctx.LevelNumber = -1;
  ctx.SessionId = sessionId;
  ctx.SubLevelNumber = -1;
  ctx.Gems = 0;
  Parameters p = CommonParameters(ctx, 1);
  p.push_back({"segment_name", segment});
  OnEvent("ab_segment", p);
}

void Analytics::OnInstall(int64_t coins) {
  // The identifier is made when first asked for: not for a player who declined sharing.
  std::string deviceId;
  // A choice never made counts as accepted. When the identifier is not asked for, the event still
  // goes out, with an empty one.
  const bool accepted = Data::DataUserSettings::GetBool(Prefs::ShareAnalyticsData, true);
  if (accepted && Services() && Services()->Attribution) deviceId = Services()->Attribution->DeviceId();
  Parameters p = CommonParameters(InstallContext(coins), 1);
  p.push_back({"ventrix_device_id", deviceId});
  OnEvent("bi_install", p);
  // OnStartAnySecondSession measures its 24 hours from this moment.
  Preferences::SetString(Prefs::InstallTime, Prefs::MomentText(Prefs::NowUnixMs()));
  Preferences::Save();
}

void Analytics::OnInstallASO(const std::string& text) {
  Parameters p = CommonParameters(InstallContext(0), 1);
  p.push_back({"store_ad_json", text});
  OnEvent("bi_install_aso", p);
}

void Analytics::OnStartAnySecondSession() {
  if (Preferences::GetInt(Prefs::Day1RetentionSent, 0) == 1) return;
  if (std::optional<int64_t> installed = Prefs::ReadNumber(Prefs::InstallTime)) {
    const int64_t span = Prefs::NowUnixMs() - *installed;
    if (AnalyticsLog().WritesDebug())
      AnalyticsLog().LogDebug("day_1_retention, Time span: ", SpanText(span), ", hours: ", span / kHourMs);
    // Too early: the sent flag stays unset, so a later session tries again.
    if (span < 24 * kHourMs) return;
  } else {
    // An unknown install moment does not hold the event back: control goes on to send it and set
    // the flag.
    AnalyticsLog().LogDebug("OnStartAnySecondSession day_1_retention Unknown Install Time");
  }
  SendAttribution("day_1_retention");
  Preferences::SetInt(Prefs::Day1RetentionSent, 1);
  Preferences::Save();
}

void Analytics::OnDaySession() {
  const int64_t stored = Prefs::ReadNumber(Prefs::LastSessionDay).value_or(0);
  const int64_t now = Helpers::DateTimeHelper::CurrentTimeSeconds();
  // Compares numbered days, not a span of 24 hours: 86399 and 86400 are one second apart but fall
  // in days 0 and 1. A clock set back to an earlier day sends nothing.
  if (stored / kDaySeconds >= now / kDaySeconds) return;
  // The full count of seconds is stored, not the day number; the division above reduces it when it
  // is read.
  Preferences::SetString(Prefs::LastSessionDay, std::to_string(now));
  Preferences::Save();
  SendMilestone("day_1_session");
}

}  // namespace Corvans::Controllers
