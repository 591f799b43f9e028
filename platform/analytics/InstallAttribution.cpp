/*
 * Holds the query in use in one plain pointer, where null stands for the built-in desktop query,
 * and answers that query through the main-thread queue, so its callback runs after the call.
 */
#include "platform/analytics/InstallAttribution.h"

#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace Platform {

namespace {
InstallAttribution* installedAttribution = nullptr;
}  // namespace

InstallAttribution& InstallAttribution::Current() {
  static DesktopInstallAttribution desktop;
  return installedAttribution != nullptr ? *installedAttribution : desktop;
}

void InstallAttribution::Use(InstallAttribution* query) {
  installedAttribution = query;
}

void DesktopInstallAttribution::QueryAsync(Answer done) {
  Engine::MainThreadQueue::Post([done = std::move(done)] { done(std::string()); });
}

}  // namespace Platform
