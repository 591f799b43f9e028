#pragma once
// The loading handshake of the menu scene, shared by its two level selectors. The menu shows
// nothing (its loading cover stays) until the remote configuration has been fetched
// (SignalRemoteConfigFetched) and the install analytics are sent:
//  - a later launch: the analytics are ready at once, then the day-one retention check runs;
//  - a first launch: the install event, then the internet check; with internet the store's
//    install attribution is asked and reported. A 30-second timer stops the wait for them
//    (a late answer is still reported, even after the menu is gone).
// The completion check runs once to its end: until both flags are set it looks again every
// 3 seconds; then the day's session event and the controller's own completion.
//
// Everything runs on the main thread; timers and the sequence are hosted by the controller
// and die with it.
#include <functional>

#include "core/tools/PlovexLogger.h"
#include "engine/routines/Task.h"

namespace Engine {
class Component;
}

namespace Corvans::UI {

class MenuLoading {
 public:
  static constexpr float kRetrySeconds = 3;
  static constexpr float kAnalyticsWaitSeconds = 30;

  bool firstLaunch = false;
  bool analyticsLoaded = false;
  bool remoteConfigLoaded = false;
  bool loadingComplete = false;

  // `host` (the controller) runs the sequence and the timers; `logger` is its; `complete` is
  // its part of a finished loading.
  MenuLoading(Engine::Component& host, Plovex::Common::PlovexLogger& logger, std::function<void()> complete)
      : host(host), logger(logger), complete(std::move(complete)) {}

  // At the controller's creation: whether this is the first launch of the install.
  void Begin();
  // SignalRemoteConfigFetched: the analytics part, as a sequence hosted by the controller.
  void OnRemoteConfigFetched();
  // The completion check (LoadingComplete).
  void LoadingComplete();

 private:
  Engine::Task<> Sequence();
  Engine::Task<> FirstLaunchAnalytics();
  void AnalyticsLoaded();

  Engine::Component& host;
  Plovex::Common::PlovexLogger& logger;
  std::function<void()> complete;
};

}  // namespace Corvans::UI
