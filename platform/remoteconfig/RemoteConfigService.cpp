#include "platform/remoteconfig/RemoteConfigService.h"

#include <algorithm>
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
  return "UnavailableOther";
}

RemoteConfigService& RemoteConfigService::Instance() {
  static RemoteConfigService* service = new RemoteConfigService();  // worker threads may outlive main
  return *service;
}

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

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool key(Json::string_t& k) {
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

std::map<std::string, std::string> RemoteConfigService::ParseValues(const std::string& json) {
  NestingCheck nesting;
  if (!nlohmann::json::sax_parse(json, &nesting) && !nesting.tooDeep.empty())
    throw std::runtime_error("the value of '" + nesting.tooDeep + "' is nested deeper than " +
                             std::to_string(kMaxValueDepth) + " levels");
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
std::string ReadSource(const RemoteConfigSource& source) {
  if (!source.url.empty()) {
    HttpOptions options;
    options.timeoutMs = source.timeoutMs;
    options.maxBytes = source.maxBytes;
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

void RemoteConfigService::FetchAsync(std::function<void(const FetchOperation&)> done) {
  RemoteConfigSource source = Source();
  if (!source.Configured()) {
    FetchOperation r{false, true, true, "no remote configuration source is configured"};
    Engine::MainThreadQueue::Post([done = std::move(done), r] { done(r); });
    return;
  }
  std::thread([this, source, done = std::move(done)] {
    FetchOperation r;
    r.IsCompleted = true;
    try {
      std::map<std::string, std::string> values = ParseValues(ReadSource(source));
      std::lock_guard<std::mutex> lock(mutex_);
      fetched_ = std::move(values);
      hasFetched_ = true;
    } catch (const std::exception& e) {
      r.IsFaulted = true;
      r.Error = e.what();
    }
    Engine::MainThreadQueue::Post([done, r] { done(r); });
  }).detach();
}

bool RemoteConfigService::ActivateFetched() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!hasFetched_) return false;
  active_ = fetched_;
  hasFetched_ = false;
  return true;
}

std::string RemoteConfigService::Lookup(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return "";
}

std::string RemoteConfigService::GetString(const std::string& key) const { return Lookup(key); }

bool RemoteConfigService::GetBoolean(const std::string& key) const {
  std::string v = Lookup(key);
  std::string lower = v;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off" || lower.empty()) return false;
  throw RemoteConfigValueError("value '" + v + "' of key '" + key + "' is not a boolean");
}

void RemoteConfigService::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  defaults_.clear();
  active_.clear();
  fetched_.clear();
  hasFetched_ = false;
}

}  // namespace Platform
