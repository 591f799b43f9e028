#include "platform/time/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Platform {

namespace {
// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
  return {UnixEpochTicks + seconds * TicksPerSecond, kind};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return FromUnixSeconds(secs, kind);
}

DateTime DateTime::UtcNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks100ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return {UnixEpochTicks + ticks100ns, DateTimeKind::Utc};
}

DateTime DateTime::Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  int64_t localSeconds = static_cast<int64_t>(timegm(&local));
  int64_t sub = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100 %
                TicksPerSecond;
  if (sub < 0) sub += TicksPerSecond;
  return {UnixEpochTicks + localSeconds * TicksPerSecond + sub, DateTimeKind::Local};
}

int64_t DateTime::SecondsSinceUnixEpoch() const { return (ticks - UnixEpochTicks) / TicksPerSecond; }

void DateTime::ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
  int64_t secs = FloorDiv(ticks - UnixEpochTicks, TicksPerSecond);
  int64_t days = FloorDiv(secs, 86400);
  int64_t rem = secs - days * 86400;
  CivilFromDays(days, year, month, day);
  hour = static_cast<int>(rem / 3600);
  minute = static_cast<int>(rem % 3600 / 60);
  second = static_cast<int>(rem % 60);
}

std::string DateTime::ToIsoString() const {
  int y, mo, d, h, mi, s;
  ToCivil(y, mo, d, h, mi, s);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
  return buf;
}

}  // namespace Platform
