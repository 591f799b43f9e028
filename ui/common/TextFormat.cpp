/*
 * Makes the text that interface labels show: filled-in templates, short numbers, translated keys
 * and durations. The two duration functions write into the caller's string, so a label refreshed
 * often can reuse its buffer.
 */
#include "ui/common/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/localization/Localization.h"

namespace Corvans::UI {

// "{0}/{1}" with "3" and "5" gives "3/5". A placeholder that is empty, not a number or beyond the
// arguments is copied as it stands, and inserted text is not searched for placeholders again.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::vector<std::string_view> a(args);
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        bool number = true;
        for (char c : digits) {
          if (c < '0' || c > '9')
            number = false;
          else
            index = index * 10 + static_cast<size_t>(c - '0');
        }
        if (number && index < a.size()) {
          out += a[index];
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
  return out;
}

std::string GeneralNumber(float value) {
  // Rounds to tenths, halves away from zero: 0.25 becomes "0.3" and 12.0 becomes "12". The sign is
  // taken after rounding, so -0.04 gives "0" and not "-0".
  long tenths = std::lround(static_cast<double>(value) * 10.0);
  std::string out = tenths < 0 ? "-" : "";
  unsigned long magnitude = static_cast<unsigned long>(tenths < 0 ? -tenths : tenths);
  out += std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) out += "." + std::to_string(magnitude % 10);
  return out;
}

std::string Localized(std::string_view key) {
  return std::string(Platform::Localization::Localize(key));
}

void MinutesSeconds(int64_t seconds, std::string& out) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  // Minutes do not wrap at the hour: 3725 seconds read "62:05" here and "01:02:05" in
  // HoursMinutesSeconds.
  int n = std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                        static_cast<long long>(seconds % 60));
  out.assign(buf, static_cast<size_t>(n));
}

void HoursMinutesSeconds(int64_t seconds, std::string& out) {
  if (seconds < 0) seconds = 0;
  char buf[40];
  int n = std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                        static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  out.assign(buf, static_cast<size_t>(n));
}

}  // namespace Corvans::UI
