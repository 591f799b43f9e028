#pragma once
// Where the remote configuration comes from: an authored asset (assets/settings/remote_config.json),
// so a build can point at its experiment server or at a local file.
#include <string>

#include "engine/data/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Platform {

class RemoteConfigSettings : public Engine::Asset {
 public:
  std::string Url;
  std::string File;
  int TimeoutMs = 10000;
  int MaxBytes = 64 * 1024;

  static void Describe(Engine::TypeBuilder<RemoteConfigSettings>& t);
  // Makes these the source of RemoteConfigService; a relative File is taken from `baseFolder`.
  void Apply(const std::string& baseFolder) const;
};

}  // namespace Platform
