#pragma once
// Wall-clock seconds as the save stores them: "local epoch seconds", the device's local date
// and time counted from 1970-01-01 00:00:00 as if it were universal time.
#include <cstdint>

#include "platform/time/DateTime.h"

namespace Corvans::Helpers {

class DateTimeHelper {
 public:
  static int64_t CurrentTimeSeconds();
  static int64_t TimeSecondsFrom(const Platform::DateTime& dateTime);
};

}  // namespace Corvans::Helpers
