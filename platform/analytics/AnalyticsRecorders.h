#pragma once
// The five analytics services as a desktop game can have them: each records what it is told
// into event sinks (the local store, the HTTP collector), under its own service name and in
// the value types it takes:
//
//   "metrics"     values of any type; held in a buffer until SendEventsBuffer, and until it
//                 is activated with an API key in UUID form (at most kMetricsBacklog events
//                 wait, the oldest dropped first)
//   "app_events"  values of any type; a number to sum, when given, leads as "_valueToSum"
//   "event_log"   texts
//   "cloud"       64-bit integers, floating-point numbers and texts
//   "attribution" texts; the device identifier is made once and kept in the preferences
//                 ("attribution_device_id")
//
// Main thread only. Once the buffers have grown to the events' sizes, recording allocates
// nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/EventSink.h"

namespace Platform {

class AnalyticsRecorders {
 public:
  static constexpr size_t kMetricsBacklog = 1000;

  // The sinks stay their owner's and must outlive these services.
  explicit AnalyticsRecorders(std::vector<EventSink*> sinks);
  ~AnalyticsRecorders();
  AnalyticsRecorders(const AnalyticsRecorders&) = delete;
  AnalyticsRecorders& operator=(const AnalyticsRecorders&) = delete;

  AnalyticsServices& Services() { return services; }

 private:
  struct Recorder;
  class Metrics;
  class AppEvents;
  class EventLog;
  class Cloud;
  class Attribution;

  std::unique_ptr<Recorder> recorder;
  std::unique_ptr<Metrics> metrics;
  std::unique_ptr<AppEvents> appEvents;
  std::unique_ptr<EventLog> eventLog;
  std::unique_ptr<Cloud> cloud;
  std::unique_ptr<Attribution> attribution;
  AnalyticsServices services;
};

}  // namespace Platform
