/*
 * Routes ad mediation calls to one service at a time: the installed one, or else a desktop
 * stand-alone that writes each call to the log and keeps no state. Initialize logs only whether a
 * key was given, whereas SetMetaData logs both the name and the value.
 */
#include "platform/ads/AdMediation.h"

#include "engine/core/Log.h"

namespace Platform {

namespace {
template <class... Parts>
void Say(const Parts&... parts) {
  Engine::Log::Line(Engine::LogLevel::Info, "AdMediation : ", parts...);
}
const char* Flag(bool b) { return b ? "True" : "False"; }

DesktopAdMediation& Desktop() {
  // Created on first use and never deleted, so the reference stays usable even while other statics
  // are being destroyed.
  static DesktopAdMediation* desktop = new DesktopAdMediation();
  return *desktop;
}
AdMediation* installed = nullptr;
}  // namespace

// Reads the pointer at each call, so Install shows from the next Current() on; a reference taken
// earlier still leads to the previous service.
AdMediation& AdMediation::Current() { return installed ? *installed : Desktop(); }
void AdMediation::Install(AdMediation* mediation) { installed = mediation; }

void DesktopAdMediation::SetAdaptersDebug(bool enabled) {
  Say("adapters debug ", Flag(enabled));
}

void DesktopAdMediation::Initialize(const std::string& applicationKey) {
  Say(applicationKey.empty() ? "initialised without an application key; no ads on the desktop"
                             : "initialised with the application key; no ads on the desktop");
}

void DesktopAdMediation::SetConsent(bool consent) {
  Say("consent ", Flag(consent));
}

void DesktopAdMediation::SetMetaData(const std::string& key, const std::string& value) {
  Say("meta-data ", key, " = ", value);
}

void DesktopAdMediation::OnApplicationPause(bool paused) {
  Say("application paused ", Flag(paused));
}

}  // namespace Platform
