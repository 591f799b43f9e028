#pragma once
// The remote-configuration service of the desktop build. Defaults are set by the game; a
// fetch runs on a worker thread against the configured source (an HTTP(S) URL answering a
// JSON object of key -> value, or a local JSON file) and continues on the main thread;
// activation makes the fetched values the ones read. With no source configured a fetch
// completes faulted at once. Keys are read as text or boolean.
//
// The service owns its workers: a worker shares only its fetch's own state, never the
// service or the caller, and the service cancels and joins every worker before it goes (at
// process end at the latest), so no fetch outlives what it reports to.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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

  using FetchId = uint64_t;

  void SetDefaults(const std::vector<std::pair<std::string, Value>>& defaults);
  // Fetches from the source, ignoring any cached answer; `done` runs on the main thread
  // unless the fetch is cancelled first, and the fetched values are kept just before it runs.
  // FetchAsync, Cancel and Shutdown are for the main thread.
  FetchId FetchAsync(std::function<void(const FetchOperation&)> done);
  // Cancels a fetch that has not completed: its transfer is given up, its values are dropped
  // and its `done` never runs. Unknown and finished fetches are ignored.
  void Cancel(FetchId id);
  // Cancels every fetch and waits for their workers; the service stays usable.
  void Shutdown();
  // A fetch is running, or its answer has not reached the main thread yet.
  bool Busy();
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
  struct Fetch;

  RemoteConfigService() = default;
  ~RemoteConfigService();
  std::string Lookup(const std::string& key) const;
  void Complete(Fetch& fetch, std::map<std::string, std::string> values, const FetchOperation& op);
  // Joins and forgets the fetches whose workers have ended and whose answer is settled.
  void Reap();

  mutable std::mutex mutex_;
  RemoteConfigSource source_;
  bool crashCollection_ = false;
  bool analyticsCollection_ = false;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::map<std::string, std::string> fetched_;
  bool hasFetched_ = false;
  // Fetches not yet forgotten (main thread only).
  std::vector<std::shared_ptr<Fetch>> fetches_;
  FetchId nextFetch_ = 1;
};

}  // namespace Platform
