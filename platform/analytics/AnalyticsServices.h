#pragma once
// The analytics services of the platform, each behind the small interface of what the game
// hands it. Event names and keys are the caller's; a service records them as given. All calls
// come from the main thread and return without waiting for a disk or a network.
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsValues.h"

namespace Platform {

struct MetricsConfiguration {
  std::string ApiKey;  // 36 characters, UUID form
};

// Takes events with named values of any type into a buffer that the caller flushes.
class MetricsService {
 public:
  virtual ~MetricsService() = default;
  virtual void Activate(const MetricsConfiguration& configuration) = 0;
  virtual void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual void SendEventsBuffer() = 0;
};

// Takes events with an optional number to sum and named values of any type.
class AppEventsService {
 public:
  virtual ~AppEventsService() = default;
  virtual void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                           const AnalyticsParameters& parameters) = 0;
};

// Takes events with named texts.
class EventLogService {
 public:
  virtual ~EventLogService() = default;
  virtual void LogEvent(std::string_view name, const TextParameters& parameters) = 0;
};

// Takes events with named 64-bit integers, floating-point numbers and texts.
class CloudAnalyticsService {
 public:
  virtual ~CloudAnalyticsService() = default;
  virtual void LogEvent(std::string_view name, const CloudParameters& parameters) = 0;
  // Whether the service takes `key` as a parameter name: 1 to 40 letters, digits and
  // underscores, starting with a letter.
  static bool IsParameterName(std::string_view key);
};

// Takes milestone events with named texts, and knows the device by an identifier of its own.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void TrackEvent(std::string_view name, const TextParameters& parameters) = 0;
  virtual std::string DeviceId() = 0;
};

// The five services the game reports to. They stay their owner's; the owner keeps them alive
// for as long as they are in use.
struct AnalyticsServices {
  MetricsService* Metrics = nullptr;
  AppEventsService* AppEvents = nullptr;
  EventLogService* EventLog = nullptr;
  CloudAnalyticsService* Cloud = nullptr;
  AttributionService* Attribution = nullptr;
};

}  // namespace Platform
