#pragma once
// The values the remote configuration can change without a new build: the experiment segment,
// the balance and level-order variants, and a tutorial switch.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/remoteconfig/RemoteConfigService.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Data {

struct RemoteConfigs {
  static constexpr const char* kPathPrefix = "/remote_config";

  std::string ABSegment;
  std::string BalanceVariant;
  std::string LevelsVariant;
  bool TutorialStartFirstBonusLevel = false;

  static void Describe(Engine::TypeBuilder<RemoteConfigs>& t);

  // The defaults handed to the remote-configuration service, in this order.
  std::vector<std::pair<std::string, Platform::RemoteConfigService::Value>> ToMap() const;
  std::string ToString() const;

  // The cached record; when the cache cannot be read, `defaultConfig` becomes the cache.
  static RemoteConfigs LoadConfig(const RemoteConfigs& defaultConfig);
  // The cached record, or null.
  static std::shared_ptr<RemoteConfigs> LoadConfig();
  void Save() const;
  // The defaults overwritten, key by key in order, by the service's active values; a value
  // that cannot be read is logged and it and every later key keep their defaults. Cached.
  static RemoteConfigs FetchRemoteConfig(const RemoteConfigs& defaultConfig);
};

}  // namespace Corvans::Data
