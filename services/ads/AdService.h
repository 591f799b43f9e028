#pragma once
// The one entry point of the game's reward offers: every offer is granted at once, inside
// ShowRewardedVideo, before it returns. Besides, it tells the ad mediation service the
// player's advertising consent ("do_not_sell") and the application's pauses, and initialises
// it once per process. A scene component registered in the registry under its type.
//
// Because the grant runs inside the call, a caller's grant handler runs before the caller's
// own code after the request; a handler may even disable this component.
#include <functional>
#include <string>

#include "core/signals/SignalReceiver.h"
#include "core/tools/PlovexLogger.h"
#include "services/analytics/RewardedVideoPlacement.h"
#include "state/analytics/CommonContext.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {
class GameSettings;
}

namespace Corvans::Controllers {

class AdService : public Plovex::Controllers::SignalReceiver {
 public:
  using Listener = std::function<void(bool granted)>;

  static void Describe(Engine::TypeBuilder<AdService>& t);
  void Awake() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  // Grants the offer: `listener(true)` runs once, before this returns.
  void ShowRewardedVideo(const CommonContext& context, RewardedVideoPlacement placement, Listener listener);
  // Tells the mediation service the consent and "do_not_sell"; initialises it again when asked.
  void SetConsent(bool isConsent, bool reInitialize);

  // The last offer's context and placement (NONE when idle).
  const CommonContext& Context() const { return context; }
  RewardedVideoPlacement Placement() const { return placement; }
  // The mediation service has been initialised in this process.
  static bool Initialized();

 private:
  void InitializeMediation();

  Configs::GameSettings* settings = nullptr;
  Plovex::Common::PlovexLogger logger{"AdService", false};
  CommonContext context;
  RewardedVideoPlacement placement = RewardedVideoPlacement::NONE;
  Listener listener;
  std::string lastError;
};

}  // namespace Corvans::Controllers
