/*
 * Turns service calls into event records and hands each record to every sink in turn. The services
 * share one Recorder, whose JSON buffer is rewritten for each event. Four of them record during
 * the call itself; metrics formats its events into a ring of slots and passes them on when
 * SendEventsBuffer runs after a successful Activate. A parameter named "session_id" also becomes
 * the record's session number, while staying among the parameters.
 */
#include "platform/analytics/AnalyticsRecorders.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <optional>

#include "engine/core/Log.h"
#include "platform/analytics/EventJson.h"
#include "platform/device/DeviceInfo.h"
#include "platform/storage/Preferences.h"

namespace Platform {

namespace {
constexpr const char* kSessionKey = "session_id";
constexpr const char* kDeviceIdKey = "attribution_device_id";

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Accepts a text only when the whole of it is one number that fits 64 bits: "42" and "-42" give a
// value, while "", "+42", "42a" and an out-of-range number give none.
std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Widens 32-bit integers and parses texts; a bool or a floating-point value yields no session
// rather than being converted.
std::optional<int64_t> SessionOf(const AnalyticsValue& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
  if (const int64_t* l = std::get_if<int64_t>(&v)) return *l;
  if (const std::string* s = std::get_if<std::string>(&v)) return ParseInteger(*s);
  return std::nullopt;
}
std::optional<int64_t> SessionOf(const std::string& v) { return ParseInteger(v); }
std::optional<int64_t> SessionOf(const CloudValue& v) {
  if (const int64_t* l = std::get_if<int64_t>(&v)) return *l;
  if (const std::string* s = std::get_if<std::string>(&v)) return ParseInteger(*s);
  return std::nullopt;
}

// The first entry with the session key decides. If its value is not an integer the result is
// empty, even when a later entry with the same key would parse.
template <class List>
std::optional<int64_t> FindSession(const List& parameters) {
  for (const auto& p : parameters)
    if (p.Key == kSessionKey) return SessionOf(p.Value);
  return std::nullopt;
}

// Checks the form only: hexadecimal digits of either case in groups of 8-4-4-4-12, which puts the
// dashes at indexes 8, 13, 18 and 23.
bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast matters because std::isxdigit is undefined for the negative values a plain char can
    // hold.
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}
}  // namespace

bool CloudAnalyticsService::IsParameterName(std::string_view key) {
  // The empty check has to come before key[0] is read.
  if (key.empty() || key.size() > 40 || !std::isalpha(static_cast<unsigned char>(key[0]))) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Hands one service's records to every sink, through one reused text buffer.
struct AnalyticsRecorders::Recorder {
  std::vector<EventSink*> sinks;
  std::string json;

  template <class List>
  void Record(std::string_view service, std::string_view name, const List& parameters) {
    // Clearing keeps the capacity, which is what lets the next event reuse the allocation.
    json.clear();
    EventJson::Write(json, parameters);
    Push(service, name, FindSession(parameters), NowMs());
  }
  // Takes the parameters from the json member, not from an argument, so the caller must have put
  // the event's text there first.
  void Push(std::string_view service, std::string_view name, std::optional<int64_t> session, int64_t timeMs) {
    EventRecord r;
    r.TimeMs = timeMs;
    r.Session = session;
    r.Service = service;
    r.Name = name;
    r.Parameters = json;
    for (EventSink* sink : sinks) sink->Push(r);
  }
};

class AnalyticsRecorders::Metrics final : public MetricsService {
 public:
  // All slots are made up front, so the ring never grows and its index arithmetic can rely on a
  // fixed size.
  explicit Metrics(Recorder& r) : recorder(r), backlog(kMetricsBacklog) {}

  void Activate(const MetricsConfiguration& configuration) override {
    if (!IsUuid(configuration.ApiKey)) {
      Engine::Log::Error("MetricsService : the API key is not a 36-character UUID; the service stays inactive");
      return;
    }
    if (!active) Engine::Log::Info("MetricsService : activated");
    // Activation sends nothing by itself; events already waiting leave at the next
    // SendEventsBuffer.
    active = true;
  }

  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    if (count == 0) first = 0;  // an emptied buffer starts over in the slot whose text buffers have grown
    if (count == backlog.size()) {  // only while inactive: an active buffer is sent after each event
      first = (first + 1) % backlog.size();
      --count;
      if (!reportedOverflow) Engine::Log::Warning("MetricsService : not activated; the oldest buffered events are dropped");
      reportedOverflow = true;
    }
    // The slot after the newest event, wrapping at the end. With 1000 slots full and first at 0,
    // the drop above makes first 1 and count 999, so the new event lands in slot (1 + 999) % 1000
    // = 0, the one just given up.
    Buffered& b = backlog[(first + count) % backlog.size()];
    ++count;
    b.name.assign(name);
    b.json.clear();
    EventJson::Write(b.json, parameters);
    // Session and time are taken now, so an event that waits for activation still carries the
    // moment it was reported.
    b.session = FindSession(parameters);
    b.timeMs = NowMs();
  }

  void SendEventsBuffer() override {
    // Returning without touching the ring keeps the events waiting for a later activation.
    if (!active) return;
    for (; count > 0; --count) {
      Buffered& b = backlog[first];
      first = (first + 1) % backlog.size();
      // Push reads the recorder's buffer, so the slot lends its text by swapping. The second swap
      // gives it back, which avoids a copy and leaves both buffers with their grown capacity.
      std::swap(recorder.json, b.json);
      recorder.Push("metrics", b.name, b.session, b.timeMs);
      std::swap(recorder.json, b.json);
    }
  }

 private:
  struct Buffered {
    std::string name;
    std::string json;
    std::optional<int64_t> session;
    int64_t timeMs = 0;
  };
  Recorder& recorder;
  std::vector<Buffered> backlog;
  // Index of the oldest waiting event; the count events from here on, wrapping at the end, are the
  // live ones.
  size_t first = 0;
  size_t count = 0;
  bool active = false;
  // Never reset, so the overflow warning appears at most once for this service.
  bool reportedOverflow = false;
};

class AnalyticsRecorders::AppEvents final : public AppEventsService {
 public:
  explicit AppEvents(Recorder& r) : recorder(r) {}
  void LogAppEvent(std::string_view name, std::optional<double> valueToSum, const AnalyticsParameters& parameters) override {
    if (!valueToSum) {
      recorder.Record("app_events", name, parameters);
      return;
    }
    // The caller's list is const, so the sum and the parameters are joined in a member list whose
    // storage is reused. A sum of 2 with no parameters is recorded as {"_valueToSum":2.0}.
    withSum.clear();
    withSum.push_back({"_valueToSum", *valueToSum});
    withSum.insert(withSum.end(), parameters.begin(), parameters.end());
    recorder.Record("app_events", name, withSum);
  }

 private:
  Recorder& recorder;
  AnalyticsParameters withSum;
};

class AnalyticsRecorders::EventLog final : public EventLogService {
 public:
  explicit EventLog(Recorder& r) : recorder(r) {}
  void LogEvent(std::string_view name, const TextParameters& parameters) override {
    // A session given as the text "17" becomes the number 17 in the record but stays "17" in
    // quotes in the JSON.
    recorder.Record("event_log", name, parameters);
  }

 private:
  Recorder& recorder;
};

class AnalyticsRecorders::Cloud final : public CloudAnalyticsService {
 public:
  explicit Cloud(Recorder& r) : recorder(r) {}
  void LogEvent(std::string_view name, const CloudParameters& parameters) override {
    // Keys are recorded as given; calling IsParameterName is left to the caller.
    recorder.Record("cloud", name, parameters);
  }

 private:
  Recorder& recorder;
};

class AnalyticsRecorders::Attribution final : public AttributionService {
 public:
  explicit Attribution(Recorder& r) : recorder(r) {}
  void TrackEvent(std::string_view name, const TextParameters& parameters) override {
    recorder.Record("attribution", name, parameters);
  }
  std::string DeviceId() override {
    std::string id = Preferences::GetString(kDeviceIdKey);
    // An empty text counts as no identifier yet. The new one is stored and saved before it is
    // returned, so later calls give the same answer.
    if (id.empty()) {
      id = DeviceInfo::NewIdentifier();
      Preferences::SetString(kDeviceIdKey, id);
      Preferences::Save();
    }
    return id;
  }

 private:
  Recorder& recorder;
};

// Members are built in declaration order, so the recorder exists before the services take
// references to it, and it is destroyed after them. It lives on the heap, so those references keep
// one address.
AnalyticsRecorders::AnalyticsRecorders(std::vector<EventSink*> sinks)
    : recorder(std::make_unique<Recorder>(Recorder{std::move(sinks), {}})),
      metrics(std::make_unique<Metrics>(*recorder)),
      appEvents(std::make_unique<AppEvents>(*recorder)),
      eventLog(std::make_unique<EventLog>(*recorder)),
      cloud(std::make_unique<Cloud>(*recorder)),
      attribution(std::make_unique<Attribution>(*recorder)) {
  services.Metrics = metrics.get();
  services.AppEvents = appEvents.get();
  services.EventLog = eventLog.get();
  services.Cloud = cloud.get();
  services.Attribution = attribution.get();
}

// Defined here because deleting through the unique_ptr members needs the nested types to be
// complete, which they are not in the header.
AnalyticsRecorders::~AnalyticsRecorders() = default;

}  // namespace Platform
