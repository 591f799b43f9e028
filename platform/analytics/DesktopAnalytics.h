#pragma once
// The desktop's analytics services, built from the settings: the five services record into
// the local event store in the data folder and, when an address is set, the HTTP collector.
// The owner keeps this alive while the services are in use; destroying it writes what is
// queued to the store and gives the collector a short while to deliver what it holds.
#include <filesystem>
#include <memory>

#include "platform/analytics/AnalyticsServices.h"

namespace Platform {

class AnalyticsRecorders;
class AnalyticsSettings;
class EventStore;
class HttpCollector;

class DesktopAnalytics {
 public:
  DesktopAnalytics(const AnalyticsSettings& settings, const std::filesystem::path& dataFolder);
  ~DesktopAnalytics();
  DesktopAnalytics(const DesktopAnalytics&) = delete;
  DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

  AnalyticsServices& Services();
  EventStore& Store() { return *store; }
  // Null when no collector address is set, or it is not an http or https address.
  HttpCollector* Collector() { return collector.get(); }

 private:
  std::unique_ptr<EventStore> store;
  std::unique_ptr<HttpCollector> collector;
  std::unique_ptr<AnalyticsRecorders> recorders;
};

}  // namespace Platform
