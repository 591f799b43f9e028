#pragma once
// The store's install attribution: what the store that installed the application knows of
// how the install came about (the campaign or referrer), as the store's own text. Asked once,
// on a first launch with internet. The answer always arrives on the main thread in a later
// frame, never inside the call.
//
// The desktop build is not installed by a store, so its query answers the empty text: there
// are no attribution details to report, and it says so rather than inventing a source.
#include <functional>
#include <string>

namespace Platform {

class InstallAttribution {
 public:
  using Answer = std::function<void(const std::string& details)>;

  virtual ~InstallAttribution() = default;
  // `done` runs once on the main thread, after this returns (possibly never, when the store
  // does not answer; callers keep their own time-out).
  virtual void QueryAsync(Answer done) = 0;

  // The query in use: the one given to Use, else the desktop one.
  static InstallAttribution& Current();
  // Installs another query (tests, other platforms); null goes back to the desktop one. The
  // caller keeps it alive while it is in use.
  static void Use(InstallAttribution* query);
};

// No store behind the install: the empty text, on the next frame.
class DesktopInstallAttribution final : public InstallAttribution {
 public:
  void QueryAsync(Answer done) override;
};

}  // namespace Platform
