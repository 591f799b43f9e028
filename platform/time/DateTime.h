#pragma once
// A calendar moment with the range and tick resolution of the date values in older saves:
// 100-nanosecond ticks since 0001-01-01 00:00:00, and whether it was local or UTC time.
#include <cstdint>
#include <string>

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
  bool operator==(const DateTime& o) const { return ticks == o.ticks && kind == o.kind; }
};

}  // namespace Platform
