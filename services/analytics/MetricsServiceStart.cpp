/*
 * Activates the metrics service in Start with the API key of the applied analytics settings; when
 * the services or their metrics part are absent, it returns and activates nothing.
 */
#include "services/analytics/MetricsServiceStart.h"

#include "engine/data/TypeBuilder.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "services/analytics/Analytics.h"

namespace Corvans::Controllers {

void MetricsServiceStart::Describe(Engine::TypeBuilder<MetricsServiceStart>&) {}

void MetricsServiceStart::Start() {
  Platform::AnalyticsServices* services = Analytics::Services();
  if (services == nullptr || services->Metrics == nullptr) return;
  services->Metrics->Activate({Platform::AnalyticsSettings::Applied().MetricsApiKey});
}

}  // namespace Corvans::Controllers
