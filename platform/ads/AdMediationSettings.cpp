/*
 * Keeps one process-wide copy of the application key: Apply overwrites it, and Applied returns a
 * reference to it, so a later Apply shows through references already held.
 */
#include "platform/ads/AdMediationSettings.h"

#include "engine/data/TypeBuilder.h"

namespace Platform {

namespace {
AdMediationSettings& Current() {
  static AdMediationSettings* settings = new AdMediationSettings();
  return *settings;
}
}  // namespace

void AdMediationSettings::Describe(Engine::TypeBuilder<AdMediationSettings>& t) {
  t.Field("ApplicationKey", &AdMediationSettings::ApplicationKey);
}

void AdMediationSettings::Apply() const { Current().ApplicationKey = ApplicationKey; }

const AdMediationSettings& AdMediationSettings::Applied() { return Current(); }

}  // namespace Platform
