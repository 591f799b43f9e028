/*
 * Runs a chain of asynchronous steps: check the service's dependencies, register defaults, fetch,
 * activate, cache the values and announce them. Start begins it, and a callback leads to the next
 * step through a Ref that yields null once the component is gone. The static flags Available and
 * Fetched record progress for the whole run, while pendingFetch tracks the fetch that OnDestroy
 * may have to cancel. Two signals go out: one after the dependency check, another after the fetch.
 */
#include "state/helpers/RemoteServicesStart.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/Tools.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Helpers {

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

void RemoteServicesStart::Start() {
  logger = std::make_unique<Plovex::Common::PlovexLogger>(Owner().Name(), true);
  logger->LogDebug("Start");
  // Without GameSettings the defaults stay as constructed: empty strings and a false tutorial
  // switch.
  if (auto* settings = Plovex::Common::ToolBox::Get<Configs::GameSettings>()) defaultConfig = settings->defaultRemoteConfig;
  auto& service = Platform::RemoteConfigService::Instance();
  service.SetCrashCollectionEnabled(true);
  service.SetAnalyticsCollectionEnabled(true);
  // The answer comes on the main thread, possibly after this component is gone.
  Engine::Ref<RemoteServicesStart> self(this);
  service.CheckAndFixDependenciesAsync([self](Platform::DependencyStatus status, const std::string& error) {
    if (RemoteServicesStart* s = self.Get()) s->OnDependenciesChecked(status, error);
  });
}

void RemoteServicesStart::OnDependenciesChecked(Platform::DependencyStatus status, const std::string& error) {
  if (status != Platform::DependencyStatus::Available) {
    logger->LogDebug("Exception : ", error);
    logger->LogError(std::string("Could not resolve all Cloud dependencies: ") + Platform::DependencyStatusName(status));
  } else {
    logger->LogDebug("Available");
    Available = true;
    FetchRemoteConfig();
  }
  // Sent on failure as well as success, so receivers must look at the flag. On success the fetch
  // has already been requested by now.
  Plovex::Common::ToolBox::Signals().Send(SignalRemoteServicesInit{Available});
}

// Public, but it uses the logger and defaults that Start sets up, so Start must have run first.
void RemoteServicesStart::FetchRemoteConfig() {
  logger->LogDebug("FetchRemoteConfig 1");
  auto& service = Platform::RemoteConfigService::Instance();
  // Registered before the fetch so the service has a value for these keys even if nothing arrives.
  service.SetDefaults(defaultConfig.ToMap());
  logger->LogDebug("FetchRemoteConfig 2");
  Engine::Ref<RemoteServicesStart> self(this);
  pendingFetch = service.FetchAsync([self](const Platform::FetchOperation& op) {
    if (RemoteServicesStart* s = self.Get()) s->OnFetched(op);
  });
}

void RemoteServicesStart::OnDestroy() {
  // Zero means no fetch is outstanding, so there is nothing to cancel.
  if (pendingFetch != 0) Platform::RemoteConfigService::Instance().Cancel(pendingFetch);
  pendingFetch = 0;
}

void RemoteServicesStart::OnFetched(const Platform::FetchOperation& op) {
  // Cleared first, because this fetch has ended and OnDestroy must not cancel it.
  pendingFetch = 0;
  logger->LogDebug("Remote Config Fetched: IsCanceled-", Flag(op.IsCanceled), " | IsCompleted-",
                   Flag(op.IsCompleted), " | IsFaulted-", Flag(op.IsFaulted));
  // Must come before the values are read below, since FetchRemoteConfig takes the service's active
  // values. The operation's flags are only logged, so a faulted fetch follows the same path.
  Platform::RemoteConfigService::Instance().ActivateFetched();
  auto* settings = Plovex::Common::ToolBox::Get<Configs::GameSettings>();
  Data::RemoteConfigs result;
  // The forced defaults are saved too, replacing whatever an earlier fetch left in the cache.
  if (settings != nullptr && settings->ForceDefaultRemoteConfig) {
    logger->LogError("WARNING! used default remote config");
    result = defaultConfig;
    result.Save();
  } else {
    result = Data::RemoteConfigs::FetchRemoteConfig(settings ? settings->defaultRemoteConfig : defaultConfig);
  }
  logger->LogDebug(result.ToString());
  Fetched = true;
  // The callback's reference may be gone when the timer fires half a second later, so the lambda
  // carries its own copy.
  Platform::FetchOperation copy = op;
  Plovex::Common::Tools::StartTimer(*this, 0.5f, [copy] {
    auto& signals = Plovex::Common::ToolBox::Signals();
    signals.PrintReceivers<SignalRemoteConfigFetched>();
    signals.Send(SignalRemoteConfigFetched{copy});
  });
}

}  // namespace Corvans::Helpers
