/*
 * Holds one installed hooks pointer and routes the static calls through it, with 0 or no action as
 * the answer when it is null. The pointer is plain, so installing and reporting must stay on one
 * thread.
 */
#include "state/analytics/AnalyticsHooks.h"

#include "platform/storage/Preferences.h"

namespace Corvans::Controllers {

namespace {
AnalyticsHooks* installed = nullptr;  // main thread only, like everything it reports
}

void AnalyticsHooks::Install(AnalyticsHooks* hooks) { installed = hooks; }
AnalyticsHooks* AnalyticsHooks::Installed() { return installed; }

// Needs no installed hooks, since it looks straight at the stored key.
bool AnalyticsHooks::FirstLaunch() { return !Platform::Preferences::HasKey(kSessionIdKey); }

int AnalyticsHooks::SessionId() { return installed ? installed->GetSessionId() : 0; }

void AnalyticsHooks::ReportIncreaseCurrency(const CommonContext& ctx, int64_t coins, Data::PriceType type,
                                            const std::string& itemName) {
  if (installed) installed->OnGameIncreaseCurrency(ctx, coins, type, itemName);
}

}  // namespace Corvans::Controllers
