/*
 * Forwards analytics reports to one shared backend pointer, which SetBackend swaps and the
 * reporting methods read. With no backend the reports vanish and the session number is 0.
 */
#include "state/analytics/Analytics.h"

#include <atomic>

#include "platform/storage/Preferences.h"

namespace Corvans::Controllers {

namespace {
std::atomic<Analytics::Backend*> backend{nullptr};
}

void Analytics::SetBackend(Backend* b) { backend = b; }

// Reads the stored preference and not the backend, so the answer does not depend on whether a
// backend is installed.
bool Analytics::FirstLaunch() { return !Platform::Preferences::HasKey("session_id"); }

int Analytics::GetSessionId() {
  // The pointer is loaded once into a local, so the null test and the call use the same backend
  // even if SetBackend runs in between.
  Backend* b = backend;
  return b ? b->GetSessionId() : 0;
}

void Analytics::OnGameIncreaseCurrency(const CommonContext& ctx, int64_t coins, Data::PriceType type,
                                       const std::string& itemName) {
  if (Backend* b = backend) b->OnGameIncreaseCurrency(ctx, coins, type, itemName);
}

void Analytics::OnGameStartLevel(const CommonContext& ctx, bool isRestarted) {
  if (Backend* b = backend) b->OnGameStartLevel(ctx, isRestarted);
}

void Analytics::OnGameStartSubLevel(const CommonContext& ctx, bool isRestarted) {
  if (Backend* b = backend) b->OnGameStartSubLevel(ctx, isRestarted);
}

void Analytics::OnTutorialTap(const CommonContext& ctx) {
  if (Backend* b = backend) b->OnTutorialTap(ctx);
}

}  // namespace Corvans::Controllers
