#pragma once
// The values the remote configuration can change without a new build: the experiment segment,
// the balance and level-order variants, and a tutorial switch.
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
  std::string ABSegment;
  std::string BalanceVariant;
  std::string LevelsVariant;
  bool TutorialStartFirstBonusLevel = false;

  static void Describe(Engine::TypeBuilder<RemoteConfigs>& t);

  // The defaults handed to the remote-configuration service, in this order.
  std::vector<std::pair<std::string, Platform::RemoteConfigService::Value>> ToMap() const;
  std::string ToString() const;
};

}  // namespace Corvans::Data
