/*
 * Converts between 100-nanosecond ticks and calendar fields, clock readings, packed 64-bit values
 * and round-trip text. Calendar work goes through a day count from 1970-01-01: FromCivil turns
 * fields into days, seconds and then ticks, and ToCivil undoes those steps. The text writers build
 * on ToCivil, while the parser checks its fields before calling FromCivil, which checks none. The
 * kind is a label: changing it does not shift the ticks.
 */
#include "platform/time/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/time/WallClock.h"

namespace Platform {

namespace {
// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count toward the previous year, which puts the leap day at the end of the
  // shifted year. 1970-01-01 gives era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080
  // - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 gives era 4, yoe 369, doy 306 and mp 10, hence day 1 of month 1;
// the last line then moves the shifted year 1969 on to 1970.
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

// Rounds down where / rounds toward zero: FloorDiv(-1, 86400) is -1, not 0. ToCivil needs this
// before 1970: second -1 becomes day -1 with remainder 86399, which is 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
  return {UnixEpochTicks + seconds * TicksPerSecond, kind};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return FromUnixSeconds(secs, kind);
}

DateTime DateTime::UtcNow() {
  // One microsecond is ten ticks.
  return {UnixEpochTicks + WallClock::UtcMicros() * 10, DateTimeKind::Utc};
}

DateTime DateTime::Now() {
  const DateTime utc = UtcNow();
  return {utc.ticks + WallClock::UtcOffsetSeconds() * TicksPerSecond, DateTimeKind::Local};
}

int64_t DateTime::SecondsSinceUnixEpoch() const {
  return (ticks - UnixEpochTicks) / TicksPerSecond;
}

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

bool DateTime::FromRaw(uint64_t raw, DateTime& out) {
  int64_t ticks = static_cast<int64_t>(raw & 0x3FFF'FFFF'FFFF'FFFFull);
  if (ticks > MaxTicks) return false;
  // The top two bits hold 0 to 3. Both 2 and 3 become Local, so a raw value of kind 3 comes back
  // from ToRaw as kind 2.
  unsigned kind = static_cast<unsigned>(raw >> 62);
  out.ticks = ticks;
  out.kind = kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
  return true;
}

uint64_t DateTime::ToRaw() const {
  return (static_cast<uint64_t>(ticks) & 0x3FFF'FFFF'FFFF'FFFFull) | (static_cast<uint64_t>(kind) << 62);
}

int64_t DateTime::LocalUtcOffsetSeconds(const DateTime& local) {
  int y, mo, d, h, mi, s;
  local.ToCivil(y, mo, d, h, mi, s);
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  // Copied first because mktime normalizes its argument and may change the fields; the -1 above
  // lets it decide whether daylight saving applies.
  std::tm wall = tm;
  std::time_t utc = std::mktime(&tm);
  if (utc == static_cast<std::time_t>(-1)) return 0;
  // timegm reads the same clock fields as UTC, so the difference is the offset: for 12:00 in a
  // zone at +01:00, mktime gives 11:00 UTC and the result is 3600.
  return static_cast<int64_t>(timegm(&wall)) - static_cast<int64_t>(utc);
}

std::string DateTime::ToRoundTripString() const {
  int64_t fraction = ticks % TicksPerSecond;
  char buf[64];
  int n =
      std::snprintf(buf, sizeof buf, "%s.%07lld", ToIsoString().c_str(), static_cast<long long>(fraction));
  std::string out(buf, static_cast<size_t>(n));
  if (kind == DateTimeKind::Utc) {
    out += "Z";
  } else if (kind == DateTimeKind::Local) {
    int64_t offset = LocalUtcOffsetSeconds(*this) / 60;
    // The sign is taken before the split into hours, since -30 minutes has zero hours and would
    // lose it. An offset of -210 prints as -03:30.
    char sign = offset < 0 ? '-' : '+';
    if (offset < 0) offset = -offset;
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", sign, static_cast<long long>(offset / 60),
                  static_cast<long long>(offset % 60));
    out += buf;
  }
  return out;
}

bool DateTime::TryParseRoundTrip(std::string_view text, DateTime& out) {
  size_t pos = 0;
  auto digits = [&](size_t count, int& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
      char c = text[pos + i];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
  };
  auto expect = [&](char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
  };
  int y, mo, d, h, mi, s;
  if (!digits(4, y) || !expect('-') || !digits(2, mo) || !expect('-') || !digits(2, d) || !expect('T') ||
      !digits(2, h) || !expect(':') || !digits(2, mi) || !expect(':') || !digits(2, s))
    return false;
  // February allows 29 here; the leap test below then refuses 1900-02-29 and accepts 2000-02-29.
  static const int daysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysIn[mo - 1] || h > 23 || mi > 59 || s > 59) return false;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo == 2 && d == 29 && !leap) return false;
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    size_t count = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && count < 7) {
      fraction = fraction * 10 + (text[pos] - '0');
      ++pos;
      ++count;
    }
    if (count == 0) return false;
    // Pads to seven digits, which makes the number ticks: ".5" is read as 5 and becomes 5000000,
    // half a second. An eighth digit stays unread and fails the zone check.
    for (; count < 7; ++count)
      fraction *= 10;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  if (pos < text.size()) {
    if (text[pos] == 'Z') {
      kind = DateTimeKind::Utc;
      ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
      ++pos;
      int oh, om;
      if (!digits(2, oh) || !expect(':') || !digits(2, om) || oh > 14 || om > 59) return false;
      kind = DateTimeKind::Local;
    } else {
      return false;
    }
  }
  // Text after the zone is refused. The result is written only past this point, so a failed parse
  // leaves out unchanged.
  if (pos != text.size()) return false;
  out = FromCivil(y, mo, d, h, mi, s, kind);
  out.ticks += fraction;
  return true;
}

}  // namespace Platform
