#pragma once
// A calendar moment with the range and tick resolution of the date values in older saves:
// 100-nanosecond ticks since 0001-01-01 00:00:00, and whether it was local or UTC time.
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999

  static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime UtcNow();
  // The device's local date and time.
  static DateTime Now();

  // Whole seconds from 1970-01-01 00:00:00 to this moment's own date and time (its kind is
  // not converted), truncated toward zero.
  int64_t SecondsSinceUnixEpoch() const;
  void ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
  // "2026-12-22T23:17:12"
  std::string ToIsoString() const;

  // The 64 bits .NET stores for a date-time (MS-NRBF and DateTime.ToBinary's raw form):
  // ticks in bits 0-61, the kind in bits 62-63 (3, local time in a repeated DST hour, reads
  // as Local). False when the ticks are beyond 9999-12-31.
  static bool FromRaw(uint64_t raw, DateTime& out);
  uint64_t ToRaw() const;

  // The round-trip text of .NET's "o" format: "2021-03-04T15:16:17.0000000", followed by "Z"
  // for Utc and by the device's offset from UTC at that moment ("+01:00") for Local.
  std::string ToRoundTripString() const;
  // Reads that text back (the fraction may have 0 to 7 digits; an offset marks Local time
  // and is not applied: the clock time is kept as written). False when it is not such text.
  static bool TryParseRoundTrip(std::string_view text, DateTime& out);
  // Seconds the device's clock is ahead of UTC at the given local date and time.
  static int64_t LocalUtcOffsetSeconds(const DateTime& local);
  bool operator==(const DateTime& o) const { return ticks == o.ticks && kind == o.kind; }
};

}  // namespace Platform
