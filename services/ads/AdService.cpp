/*
 * Passes consent, debug mode and pauses on to the mediation service, and answers each reward
 * request with an immediate grant. Awake reads the settings, sends the stored consent, initialises
 * the mediation if this process has not done so yet, and then registers the component. A request
 * stores its context, placement and listener, which stay until the next request or until the
 * component is disabled.
 */
#include "services/ads/AdService.h"

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdMediationSettings.h"
#include "state/configs/GameSettings.h"
#include "state/data/DataUserSettings.h"

namespace Corvans::Controllers {

namespace {
bool initialized = false;  // process-wide: the mediation service outlives scenes

const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

void AdService::Describe(Engine::TypeBuilder<AdService>& t) { t.Base<Plovex::Controllers::SignalReceiver>(); }

bool AdService::Initialized() { return initialized; }

void AdService::Awake() {
  settings = Plovex::Common::ToolBox::Get<Configs::GameSettings>();
  logger.Enabled = settings != nullptr && settings->LogEnabledAdService;
  // Consent goes out before the first initialisation, so the service starts with it already set.
  // Passing false leaves initialising to the process-wide check below.
  SetConsent(Data::DataUserSettings::Load().AdvertisementDataAccept, false);
  if (!initialized) InitializeMediation();
  Plovex::Common::ToolBox::Add(this);
}

void AdService::OnDestroy() {
  // Only the registered instance removes the entry, so destroying an old component leaves its
  // successor registered.
  if (Plovex::Common::ToolBox::Has<AdService>() && Plovex::Common::ToolBox::Get<AdService>() == this)
    Plovex::Common::ToolBox::Remove<AdService>();
}

// The application key is handed over, never logged.
void AdService::InitializeMediation() {
  Platform::AdMediation& mediation = Platform::AdMediation::Current();
  mediation.SetAdaptersDebug(settings != nullptr && settings->DebugAd);
  mediation.Initialize(Platform::AdMediationSettings::Applied().ApplicationKey);
  initialized = true;
  logger.LogDebug("Initialized");
}

void AdService::SetConsent(bool isConsent, bool reInitialize) {
  logger.LogDebug("SetConsent ", Flag(isConsent), " | reinit ", Flag(reInitialize));
  Platform::AdMediation& mediation = Platform::AdMediation::Current();
  mediation.SetConsent(isConsent);
  // The flag is the inverse of consent: accepting sends "false", declining sends "true".
  mediation.SetMetaData("do_not_sell", isConsent ? "false" : "true");
  if (reInitialize) InitializeMediation();
}

void AdService::ShowRewardedVideo(const CommonContext& ctx, RewardedVideoPlacement where, Listener onResult) {
  context = ctx;
  placement = where;
  listener = std::move(onResult);
  lastError.clear();
  logger.LogDebug("ShowRewardedVideo ", GetPlacementCode(where), " : Success");
  // A copy runs: the handler may disable this component, which forgets the stored one.
  Listener grant = listener;
  // An empty listener is allowed: the offer is still recorded, but there is nobody to tell.
  if (grant) grant(true);
}

void AdService::OnApplicationPause(bool paused) {
  logger.LogDebug("OnApplicationPause ", Flag(paused));
  Platform::AdMediation::Current().OnApplicationPause(paused);
}

void AdService::OnApplicationFocus(bool focused) {
  logger.LogDebug("OnApplicationFocus ", Flag(focused));
}

void AdService::OnEnabled() {
  logger.LogDebug("OnEnable");
}

void AdService::OnDisabled() {
  logger.LogDebug("OnDisable");
  // Puts the offer back to idle and releases whatever the listener captured.
  context = CommonContext{};
  listener = nullptr;
  placement = RewardedVideoPlacement::NONE;
}

}  // namespace Corvans::Controllers
