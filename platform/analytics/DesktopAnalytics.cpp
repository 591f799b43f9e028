/*
 * Assembles the analytics chain from the settings: the store, a collector if an address is set and
 * accepted, then the recorders that feed them. The recorders hold plain pointers to the sinks, so
 * building runs from sinks to recorders and teardown runs the other way.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsRecorders.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/EventStore.h"
#include "platform/analytics/HttpCollector.h"

namespace Platform {

namespace {
constexpr auto kCollectorShutdownWait = std::chrono::milliseconds(1000);

// The store stays inside the data folder whatever the setting says.
std::filesystem::path StoreFile(const AnalyticsSettings& s, const std::filesystem::path& dataFolder) {
  std::filesystem::path relative(s.StoreFile);
  bool inside = !relative.empty() && relative.is_relative();
  // Any ".." part is refused, even in "a/../b.db", which would end up inside the folder again.
  for (const auto& part : relative)
    if (part == "..") inside = false;
  if (!inside) {
    Engine::Log::Error("DesktopAnalytics : StoreFile \"" + s.StoreFile +
                       "\" is not a file name inside the data folder; using \"analytics.db\"");
    relative = "analytics.db";
  }
  return dataFolder / relative;
}

// Tests the sign before the cast, since -1 as a size_t would be an enormous number; zero takes the
// fallback too.
size_t Positive(int value, size_t fallback) { return value > 0 ? static_cast<size_t>(value) : fallback; }
}  // namespace

DesktopAnalytics::DesktopAnalytics(const AnalyticsSettings& s, const std::filesystem::path& dataFolder) {
  EventStoreOptions so;
  so.File = StoreFile(s, dataFolder);
  so.MaxRows = s.StoreMaxRows;
  store = std::make_unique<EventStore>(so);
  // The store is first in the list, so each event reaches it before the collector.
  std::vector<EventSink*> sinks{store.get()};
  if (!s.CollectorUrl.empty()) {
    CollectorOptions co;
    co.Url = s.CollectorUrl;
    co.TimeoutMs = s.CollectorTimeoutMs > 0 ? s.CollectorTimeoutMs : co.TimeoutMs;
    co.MaxAnswerBytes = Positive(s.CollectorMaxAnswerBytes, co.MaxAnswerBytes);
    co.BatchSize = Positive(s.CollectorBatchSize, co.BatchSize);
    co.QueueCapacity = Positive(s.CollectorQueueCapacity, co.QueueCapacity);
    std::string error;
    collector = HttpCollector::Create(co, error);
    // A failed Create is only logged; the services then record to the store alone.
    if (collector) {
      sinks.push_back(collector.get());
      Engine::Log::Line(Engine::LogLevel::Info, "DesktopAnalytics : events also go to ",
                        HttpCollector::Origin(co.Url));
    } else {
      Engine::Log::Error("DesktopAnalytics : no collector: " + error);
    }
  }
  recorders = std::make_unique<AnalyticsRecorders>(std::move(sinks));
}

DesktopAnalytics::~DesktopAnalytics() {
  // The recorders go first so that nothing can push into a sink being closed. The collector then
  // gets up to 1000 ms to deliver before it is destroyed.
  recorders.reset();
  if (collector) collector->Flush(kCollectorShutdownWait);
  collector.reset();
  store.reset();
}

AnalyticsServices& DesktopAnalytics::Services() { return recorders->Services(); }

}  // namespace Platform
