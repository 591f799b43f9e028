#include "state/analytics/Analytics.h"

#include <atomic>

#include "platform/storage/Preferences.h"

namespace Corvans::Controllers {

namespace {
std::atomic<Analytics::Backend*> backend{nullptr};
}

void Analytics::SetBackend(Backend* b) { backend = b; }

bool Analytics::FirstLaunch() { return !Platform::Preferences::HasKey("session_id"); }

int Analytics::GetSessionId() {
  Backend* b = backend;
  return b ? b->GetSessionId() : 0;
}

void Analytics::OnGameIncreaseCurrency(const CommonContext& ctx, int64_t coins, Data::PriceType type,
                                       const std::string& itemName) {
  if (Backend* b = backend) b->OnGameIncreaseCurrency(ctx, coins, type, itemName);
}

}  // namespace Corvans::Controllers
