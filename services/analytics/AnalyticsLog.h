#pragma once
// The logger of the analytics class (tag "Analytics", no scene name). Per-event lines are
// written at the debug level only, so a normal run does not format them.
namespace Plovex::Common {
class PlovexLogger;
}

namespace Corvans::Controllers {

Plovex::Common::PlovexLogger& AnalyticsLog();

}  // namespace Corvans::Controllers
