#pragma once
// The remote-configuration service of the desktop build. Defaults are set by the game; a
// fetch runs on a worker thread against the configured source (an HTTP(S) URL answering a
// JSON object of key -> value, or a local JSON file) and continues on the main thread;
// activation makes the fetched values the ones read. With no source configured a fetch
// completes faulted at once. Keys are read as text or boolean.
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/remoteconfig/FetchOperation.h"

namespace Platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissingDependencies, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// A value that cannot be read as the asked type.
class RemoteConfigValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RemoteConfigSource {
  std::string url;   // http(s)://... answering a JSON object
  std::string file;  // or a local JSON file
  long timeoutMs = 10000;
  size_t maxBytes = 64 * 1024;
  bool Configured() const { return !url.empty() || !file.empty(); }
};

class RemoteConfigService {
 public:
  using Value = std::variant<bool, std::string>;

  static RemoteConfigService& Instance();

  void SetSource(RemoteConfigSource source);
  RemoteConfigSource Source() const;
  void SetCrashCollectionEnabled(bool enabled);
  void SetAnalyticsCollectionEnabled(bool enabled);
  bool CrashCollectionEnabled() const;
  bool AnalyticsCollectionEnabled() const;

  // The desktop build has every dependency it needs; the answer still arrives on the main
  // thread, as the game expects of the check.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus, const std::string& error)> done);

  void SetDefaults(const std::vector<std::pair<std::string, Value>>& defaults);
  // Fetches from the source, ignoring any cached answer; `done` runs on the main thread.
  void FetchAsync(std::function<void(const FetchOperation&)> done);
  // Makes the last fetched values active; false when nothing new was fetched.
  bool ActivateFetched();

  // The active value, else the default, else "" / false. A value that is not a boolean
  // ("true"/"false", "1"/"0", "yes"/"no", "on"/"off", "") raises RemoteConfigValueError.
  std::string GetString(const std::string& key) const;
  bool GetBoolean(const std::string& key) const;

  // Parses a JSON object of key -> value into text values (strings as they are, booleans
  // as "true"/"false", numbers as written, anything else as its JSON). Throws
  // std::runtime_error on anything but an object, and on a value nested deeper than
  // kMaxValueDepth levels (no value the game reads nests at all).
  static std::map<std::string, std::string> ParseValues(const std::string& json);
  static constexpr size_t kMaxValueDepth = 16;

  // Forgets fetched, active and default values (tests).
  void Reset();

 private:
  RemoteConfigService() = default;
  std::string Lookup(const std::string& key) const;

  mutable std::mutex mutex_;
  RemoteConfigSource source_;
  bool crashCollection_ = false;
  bool analyticsCollection_ = false;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::map<std::string, std::string> fetched_;
  bool hasFetched_ = false;
};

}  // namespace Platform
