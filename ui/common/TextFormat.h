#pragma once
// The small text forms the interface shows: localized formats with numbered places, and
// clock texts for countdowns.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Corvans::UI {

// `format` with "{0}", "{1}", ... replaced by the arguments; places without an argument stay.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
// A number as the interface shows percentages and seconds: rounded to a tenth, without
// trailing zeros ("10", "2.5", "-0.5"), so float sums such as 10.0000024 read as "10".
std::string GeneralNumber(float value);
// The localized text of a key (the key itself when the table has no such term).
std::string Localized(std::string_view key);

// Seconds as "mm:ss" (minutes may pass 59) and "hh:mm:ss" (hours may pass 23); negative
// values count as 0. Written into `out`, which keeps its buffer.
void MinutesSeconds(int64_t seconds, std::string& out);
void HoursMinutesSeconds(int64_t seconds, std::string& out);

}  // namespace Corvans::UI
