#pragma once
// Facts about this machine and build that the install record and the support e-mail carry,
// and the advertising identifier (a random identifier made once per installation).
#include <functional>
#include <string>

namespace Platform {

class DeviceInfo {
 public:
  // The machine's model (its firmware product name), else its host name.
  static std::string DeviceModel();
  // "<OS name and version> (kernel <release>)", e.g. "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)".
  static std::string OperatingSystem();
  // The user's interface language as a POSIX locale name without encoding, e.g. "pt_BR";
  // empty when none is set (or it is "C"/"POSIX").
  static std::string SystemLocale();
  // The build's version from the build system, e.g. "0.1.0".
  static std::string AppVersion();
  // The identifier, or an error, arrives on the main thread after this call has returned.
  // The identifier is made once and kept in the preferences ("advertising_id").
  static void RequestAdvertisingIdAsync(
      std::function<void(const std::string& id, const std::string& error)> done);
  // A new random identifier in UUID form (version 4).
  static std::string NewIdentifier();
};

}  // namespace Platform
