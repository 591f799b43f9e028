#pragma once
// Where the desktop analytics services put what they are told: one record per event and
// service. A sink copies what it keeps before Push returns; the views need not outlive the call.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

struct EventRecord {
  int64_t TimeMs = 0;              // Unix time in milliseconds
  std::optional<int64_t> Session;  // the event's "session_id", when it carries one
  std::string_view Service;        // "metrics", "app_events", "event_log", "cloud", "attribution"
  std::string_view Name;
  std::string_view Parameters;     // a JSON object
};

class EventSink {
 public:
  virtual ~EventSink() = default;
  // Main thread; never waits for a disk or a network.
  virtual void Push(const EventRecord& record) = 0;
};

}  // namespace Platform
