/*
 * Turns a pattern into a fixed phrase for log lines; the results are string literals, so they stay
 * valid and are not freed.
 */
#include "platform/haptics/HapticPattern.h"

namespace Platform {

const char* HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::LightImpact:
      return "light impact";
    case HapticPattern::MediumImpact:
      return "medium impact";
    case HapticPattern::HeavyImpact:
      return "heavy impact";
    case HapticPattern::Success:
      return "success";
    case HapticPattern::Warning:
      return "warning";
    case HapticPattern::Error:
      return "error";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace Platform
