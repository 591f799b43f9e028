/*
 * Keeps the process's one haptics service in a function-local static, which Current fills on first
 * use and Install swaps, handing ownership of the old service to the caller.
 */
#include "platform/haptics/HapticsService.h"

#include "platform/haptics/ControllerHaptics.h"

namespace Platform {

namespace {
std::unique_ptr<HapticsService>& Slot() {
  static std::unique_ptr<HapticsService> service;
  return service;
}
}  // namespace

HapticsService& HapticsService::Current() {
  std::unique_ptr<HapticsService>& s = Slot();
  // Also runs after Install(nullptr), which leaves the slot empty.
  if (!s) s = std::make_unique<ControllerHaptics>();
  return *s;
}

std::unique_ptr<HapticsService> HapticsService::Install(std::unique_ptr<HapticsService> service) {
  std::unique_ptr<HapticsService> previous = std::move(Slot());
  Slot() = std::move(service);
  return previous;
}

}  // namespace Platform
