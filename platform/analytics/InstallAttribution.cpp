#include "platform/analytics/InstallAttribution.h"

#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace Platform {

namespace {
InstallAttribution* installed = nullptr;
}  // namespace

InstallAttribution& InstallAttribution::Current() {
  static DesktopInstallAttribution desktop;
  return installed != nullptr ? *installed : desktop;
}

void InstallAttribution::Use(InstallAttribution* query) {
  installed = query;
}

void DesktopInstallAttribution::QueryAsync(Answer done) {
  Engine::MainThreadQueue::Post([done = std::move(done)] { done(std::string()); });
}

}  // namespace Platform
