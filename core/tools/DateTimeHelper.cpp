/*
 * Turns platform date-times, either the present one or a given one, into Unix-style second counts.
 */
#include "core/tools/DateTimeHelper.h"

namespace Corvans::Helpers {

int64_t DateTimeHelper::CurrentTimeSeconds() { return Platform::DateTime::Now().SecondsSinceUnixEpoch(); }

int64_t DateTimeHelper::TimeSecondsFrom(const Platform::DateTime& dateTime) { return dateTime.SecondsSinceUnixEpoch(); }

}  // namespace Corvans::Helpers
