#pragma once
// How the desktop analytics services keep and deliver events: an authored asset
// (assets/settings/analytics.json). The store lives in the data folder; the HTTP collector is
// used only when CollectorUrl is set. MetricsApiKey is what the metrics service is activated
// with; it is never logged.
#include <cstdint>
#include <string>

#include "engine/data/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Platform {

class AnalyticsSettings : public Engine::Asset {
 public:
  std::string StoreFile = "analytics.db";  // under the data folder
  int64_t StoreMaxRows = 200000;
  std::string CollectorUrl;
  int CollectorTimeoutMs = 5000;
  int CollectorMaxAnswerBytes = 64 * 1024;
  int CollectorBatchSize = 100;
  int CollectorQueueCapacity = 5000;
  std::string MetricsApiKey;

  static void Describe(Engine::TypeBuilder<AnalyticsSettings>& t);
  // Makes these the settings Applied() returns.
  void Apply() const;
  // The settings applied last; the defaults above until then.
  static const AnalyticsSettings& Applied();
};

}  // namespace Platform
