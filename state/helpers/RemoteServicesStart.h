#pragma once
// Starts the remote services on its first frame, fetches fresh experiment values, caches
// them and announces the result on the bus half a second later.
#include <memory>

#include "core/tools/PlovexLogger.h"
#include "engine/scene/Component.h"
#include "platform/remoteconfig/FetchOperation.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "state/data/RemoteConfigs.h"

namespace Corvans::Helpers {

class RemoteServicesStart : public Engine::Component {
 public:
  // Shared by every instance for the whole run.
  static inline bool Available = false;
  static inline bool Fetched = false;

  void Start() override;
  // A fetch still running when the scene ends is cancelled: its answer would reach nobody.
  void OnDestroy() override;
  void FetchRemoteConfig();

 private:
  void OnDependenciesChecked(Platform::DependencyStatus status, const std::string& error);
  void OnFetched(const Platform::FetchOperation& op);

  Data::RemoteConfigs defaultConfig;
  std::unique_ptr<Plovex::Common::PlovexLogger> logger;
  Platform::RemoteConfigService::FetchId pendingFetch = 0;
};

}  // namespace Corvans::Helpers
