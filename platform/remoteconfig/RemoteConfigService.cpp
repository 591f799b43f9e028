/*
 * Brings key -> value settings in from a URL or a file and answers lookups from them. FetchAsync
 * starts a worker that reads and parses the source, then posts the result to the main thread,
 * where Complete stores it as fetched. ActivateFetched copies the fetched values over the active
 * ones, and Lookup reads the active values first and the defaults second. The mutex guards the
 * source, the two collection flags and the value maps. The list of fetches has no lock because it
 * belongs to the main thread, and Reap removes entries from it once their worker and answer are
 * both finished.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/AtomicFile.h"

namespace Platform {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissingDependencies: return "UnavailableMissingDependencies";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a number outside the enumerators, for instance one cast from an integer.
  return "UnavailableOther";
}

// What a fetch's worker shares: its source, its flags and, on the main thread only, the
// caller's continuation.
struct RemoteConfigService::Fetch {
  FetchId id = 0;
  // Set on the main thread; read by the transfer, by the worker before it posts and by the posted
  // continuation before it touches the service.
  std::atomic<bool> cancelled{false};
  // Set as the worker's last act, so a join after seeing it true waits only for the thread to
  // exit.
  std::atomic<bool> workerDone{false};
  std::thread worker;
  // Main thread only.
  std::function<void(const FetchOperation&)> done;
  bool settled = false;
};

RemoteConfigService& RemoteConfigService::Instance() {
  // Destroyed at process end, after cancelling and joining whatever still fetches.
  static RemoteConfigService service;
  return service;
}

RemoteConfigService::~RemoteConfigService() { Shutdown(); }

// A fetch already running keeps the copy it started with; the new source counts from the next
// FetchAsync.
void RemoteConfigService::SetSource(RemoteConfigSource source) {
  std::lock_guard<std::mutex> lock(mutex_);
  source_ = std::move(source);
}

RemoteConfigSource RemoteConfigService::Source() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return source_;
}

void RemoteConfigService::SetCrashCollectionEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(mutex_);
  crashCollection_ = enabled;
}

void RemoteConfigService::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(mutex_);
  analyticsCollection_ = enabled;
}

bool RemoteConfigService::CrashCollectionEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return crashCollection_;
}

bool RemoteConfigService::AnalyticsCollectionEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return analyticsCollection_;
}

void RemoteConfigService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus, const std::string&)> done) {
  Engine::MainThreadQueue::Post([done = std::move(done)] { done(DependencyStatus::Available, ""); });
}

// Replaces the whole set of defaults rather than merging into it; of two entries with the same key
// the later one wins. Booleans are stored as the text GetBoolean reads back.
void RemoteConfigService::SetDefaults(const std::vector<std::pair<std::string, Value>>& defaults) {
  std::lock_guard<std::mutex> lock(mutex_);
  defaults_.clear();
  for (const auto& [key, value] : defaults) {
    if (const bool* b = std::get_if<bool>(&value)) defaults_[key] = *b ? "true" : "false";
    else defaults_[key] = std::get<std::string>(value);
  }
}

namespace {
// The deepest value of an answer, found in one pass that builds nothing; a value nested
// deeper than the limit is named and refused before anything turns it back into text (which
// recurses once per level).
class NestingCheck {
 public:
  using Json = nlohmann::json;
  std::string tooDeep;  // the top-level key whose value nests too deep

  // sax_parse calls one of these for each token and goes on while they return true, so scalars
  // cost nothing here.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool key(Json::string_t& k) {
    // Only keys directly inside the answer are kept: for {"a":{"b":[...]}} an error names "a", not
    // "b".
    if (depth == 1) key_ = k;
    return true;
  }
  bool start_object(size_t) { return Open(); }
  bool start_array(size_t) { return Open(); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  template <class Exception>
  bool parse_error(size_t, const std::string&, const Exception&) {
    return false;
  }

 private:
  // With a limit of 16 the answer itself is depth 1 and 17 is still accepted; the bracket that
  // would make it 18 is refused, and returning false stops the parse there.
  bool Open() {
    // The answer itself is level 1; its values may nest kMaxValueDepth levels below it.
    if (++depth > RemoteConfigService::kMaxValueDepth + 1) {
      tooDeep = key_;
      return false;
    }
    return true;
  }
  bool Close() {
    --depth;
    return true;
  }
  size_t depth = 0;
  std::string key_;
};
}  // namespace

// Runs two passes: the first only measures nesting, the second builds the document and flattens
// each top-level value to text. {"a":"x","b":true,"c":3,"d":[1,2]} gives a=x, b=true, c=3 and
// d=[1,2]; a null becomes the text null.
std::map<std::string, std::string> RemoteConfigService::ParseValues(const std::string& json) {
  NestingCheck nesting;
  // sax_parse also returns false on a syntax error; tooDeep tells the two apart, and a syntax
  // error is left for the parse below to report.
  if (!nlohmann::json::sax_parse(json, &nesting) && !nesting.tooDeep.empty())
    throw std::runtime_error("the value of '" + nesting.tooDeep + "' is nested deeper than " +
                             std::to_string(kMaxValueDepth) + " levels");
  // With exceptions switched off, malformed text gives a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) throw std::runtime_error("the answer is not valid JSON");
  if (!doc.is_object()) throw std::runtime_error("the answer is not a JSON object of key -> value");
  std::map<std::string, std::string> values;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    if (v.is_string()) values[it.key()] = v.get<std::string>();
    else if (v.is_boolean()) values[it.key()] = v.get<bool>() ? "true" : "false";
    else values[it.key()] = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return values;
}

namespace {
// Runs on the worker. A URL takes precedence over a file when both are set, and every failure, a
// missing file included, leaves as an exception that the worker turns into a faulted operation.
std::string ReadSource(const RemoteConfigSource& source, const std::atomic<bool>& cancelled) {
  if (!source.url.empty()) {
    HttpOptions options;
    options.timeoutMs = source.timeoutMs;
    options.maxBytes = source.maxBytes;
    // The transfer keeps a pointer to the flag, which lives in the Fetch that the worker holds a
    // share of, so it outlasts the call.
    options.cancel = &cancelled;
    HttpResponse r = HttpClient::Get(source.url, options);
    if (!r.Ok()) throw std::runtime_error(source.url + ": " + r.error);
    return r.body;
  }
  // A regular file only, read without blocking and no further than the size limit.
  std::string text;
  if (!AtomicFile::Read(source.file, text, source.maxBytes)) throw std::runtime_error(source.file + ": cannot open");
  return text;
}
}  // namespace

RemoteConfigService::FetchId RemoteConfigService::FetchAsync(std::function<void(const FetchOperation&)> done) {
  // Finished workers are joined here too, so the list does not grow when nobody asks Busy.
  Reap();
  auto fetch = std::make_shared<Fetch>();
  fetch->id = nextFetch_++;
  fetch->done = std::move(done);
  fetches_.push_back(fetch);
  // The continuation reaches the service only while its fetch is live, and the service
  // cancels every fetch before it is destroyed.
  auto settle = [fetch](std::map<std::string, std::string> values, const FetchOperation& op) {
    Engine::MainThreadQueue::Post([fetch, values = std::move(values), op]() mutable {
      // Checked again on the main thread because Cancel may come after the worker posted its
      // answer but before the queue runs it.
      if (!fetch->cancelled) Instance().Complete(*fetch, std::move(values), op);
    });
  };
  RemoteConfigSource source = Source();
  if (!source.Configured()) {
    // No thread is started on this path, so nothing else would set the flag and Reap would keep
    // the entry for good.
    fetch->workerDone = true;
    settle({}, FetchOperation{false, true, true, "no remote configuration source is configured"});
    return fetch->id;
  }
  // The thread takes copies of the source and the shared fetch, never the service pointer, so a
  // later SetSource cannot change what it reads.
  fetch->worker = std::thread([fetch, source, settle] {
    FetchOperation op;
    op.IsCompleted = true;
    std::map<std::string, std::string> values;
    try {
      // An exception leaving a thread function would end the process, so reading and parsing
      // errors are turned into a faulted operation that carries their message.
      values = ParseValues(ReadSource(source, fetch->cancelled));
    } catch (const std::exception& e) {
      op.IsFaulted = true;
      op.Error = e.what();
    }
    if (!fetch->cancelled) settle(std::move(values), op);
    fetch->workerDone = true;
  });
  return fetch->id;
}

// Runs on the main thread from the posted continuation, whose share keeps the fetch alive even
// after Reap drops it from the list. A faulted fetch leaves earlier fetched values in place.
void RemoteConfigService::Complete(Fetch& fetch, std::map<std::string, std::string> values,
                                   const FetchOperation& op) {
  if (!op.IsFaulted) {
    // The lock ends with this block: the continuation below may call ActivateFetched, which takes
    // the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    fetched_ = std::move(values);
    hasFetched_ = true;
  }
  // Moved into a local and run last, so the bookkeeping is finished before the caller's code
  // starts another fetch or cancels one.
  std::function<void(const FetchOperation&)> done = std::move(fetch.done);
  fetch.done = nullptr;
  fetch.settled = true;
  Reap();
  if (done) done(op);
}

// Does not wait for the worker: the flag asks it to stop, and the entry stays in the list until a
// later Reap finds it done.
void RemoteConfigService::Cancel(FetchId id) {
  for (const std::shared_ptr<Fetch>& fetch : fetches_) {
    if (fetch->id != id) continue;
    fetch->cancelled = true;
    // Frees whatever the continuation captured now rather than when the worker ends.
    fetch->done = nullptr;
  }
  Reap();
}

void RemoteConfigService::Reap() {
  std::erase_if(fetches_, [](const std::shared_ptr<Fetch>& fetch) {
    // Still running, or its answer is still on its way to the main thread (the queued
    // continuation holds a share of it).
    bool answered = fetch->cancelled || fetch->settled || fetch.use_count() == 1;
    // Both halves are needed: a worker can be done while its answer is still queued, and a
    // cancelled fetch can still have a worker running. A share count of 1 covers an answer that
    // was dropped from the queue without being run.
    if (!fetch->workerDone || !answered) return false;
    // A fetch that had no source has no thread to join; for the others the join is required, since
    // destroying a joinable std::thread terminates the process.
    if (fetch->worker.joinable()) fetch->worker.join();
    return true;
  });
}

bool RemoteConfigService::Busy() {
  Reap();
  return !fetches_.empty();
}

// Every fetch is flagged before the first join, so the workers wind down together instead of one
// after another. Continuations still queued hold their own share, see the flag and leave the
// service alone.
void RemoteConfigService::Shutdown() {
  for (const std::shared_ptr<Fetch>& fetch : fetches_) {
    fetch->cancelled = true;
    fetch->done = nullptr;
  }
  for (const std::shared_ptr<Fetch>& fetch : fetches_)
    if (fetch->worker.joinable()) fetch->worker.join();
  fetches_.clear();
}

// The fetched set replaces the active one as a whole, so a key that has gone from the answer falls
// back to its default. Clearing the flag makes a second call return false until another fetch
// succeeds.
bool RemoteConfigService::ActivateFetched() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!hasFetched_) return false;
  active_ = fetched_;
  hasFetched_ = false;
  return true;
}

// Presence decides, not content: an active value of "" hides a default of "on".
std::string RemoteConfigService::Lookup(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return "";
}

std::string RemoteConfigService::GetString(const std::string& key) const { return Lookup(key); }

// Letter case is ignored, so "Yes" is true; an unknown key looks up as "" and is false; "2"
// throws, with the value quoted as it was stored.
bool RemoteConfigService::GetBoolean(const std::string& key) const {
  std::string v = Lookup(key);
  std::string lower = v;
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off" || lower.empty()) return false;
  throw RemoteConfigValueError("value '" + v + "' of key '" + key + "' is not a boolean");
}

// The source, the collection flags and running fetches are untouched, so a fetch still under way
// can fill the fetched values again afterwards.
void RemoteConfigService::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  defaults_.clear();
  active_.clear();
  fetched_.clear();
  hasFetched_ = false;
}

}  // namespace Platform
