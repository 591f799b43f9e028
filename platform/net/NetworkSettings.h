#pragma once
// Where the internet check pings: an authored asset (assets/settings/network.json).
#include <string>

#include "engine/data/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Platform {

class NetworkSettings : public Engine::Asset {
 public:
  std::string PingHost = "8.8.8.8";
  int PingPort = 53;

  static void Describe(Engine::TypeBuilder<NetworkSettings>& t);
  // Makes these the target of Network::StartPing().
  void Apply() const;
};

}  // namespace Platform
