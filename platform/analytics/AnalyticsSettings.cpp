/*
 * Maps the asset's field names to members and keeps one process-wide copy of the settings applied
 * last. Applied returns a reference to that copy, so a later Apply changes what existing holders
 * read.
 */
#include "platform/analytics/AnalyticsSettings.h"

#include "engine/data/TypeBuilder.h"

namespace Platform {

namespace {
AnalyticsSettings& AppliedAnalytics() {
  // Never deleted, so the reference stays valid until the process ends.
  static AnalyticsSettings* settings = new AnalyticsSettings();
  return *settings;
}
}  // namespace

void AnalyticsSettings::Describe(Engine::TypeBuilder<AnalyticsSettings>& t) {
  using S = AnalyticsSettings;
  t.Field("StoreFile", &S::StoreFile)
      .Field("StoreMaxRows", &S::StoreMaxRows)
      .Field("CollectorUrl", &S::CollectorUrl)
      .Field("CollectorTimeoutMs", &S::CollectorTimeoutMs)
      .Field("CollectorMaxAnswerBytes", &S::CollectorMaxAnswerBytes)
      .Field("CollectorBatchSize", &S::CollectorBatchSize)
      .Field("CollectorQueueCapacity", &S::CollectorQueueCapacity)
      .Field("MetricsApiKey", &S::MetricsApiKey);
}

// Copies field by field and leaves the Asset base alone. A new setting has to be added here as
// well as in Describe, or Applied() keeps showing its default.
void AnalyticsSettings::Apply() const {
  AnalyticsSettings& c = AppliedAnalytics();
  c.StoreFile = StoreFile;
  c.StoreMaxRows = StoreMaxRows;
  c.CollectorUrl = CollectorUrl;
  c.CollectorTimeoutMs = CollectorTimeoutMs;
  c.CollectorMaxAnswerBytes = CollectorMaxAnswerBytes;
  c.CollectorBatchSize = CollectorBatchSize;
  c.CollectorQueueCapacity = CollectorQueueCapacity;
  c.MetricsApiKey = MetricsApiKey;
}

const AnalyticsSettings& AnalyticsSettings::Applied() { return AppliedAnalytics(); }

}  // namespace Platform
