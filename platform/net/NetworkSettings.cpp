/*
 * Binds the asset's two ping fields to their names in the data and passes their values to Network
 * as the default target.
 */
#include "platform/net/NetworkSettings.h"

#include "engine/data/TypeBuilder.h"
#include "platform/net/Network.h"

namespace Platform {

void NetworkSettings::Describe(Engine::TypeBuilder<NetworkSettings>& t) {
  t.Field("PingHost", &NetworkSettings::PingHost).Field("PingPort", &NetworkSettings::PingPort);
}

void NetworkSettings::Apply() const { Network::SetPingTarget(PingHost, PingPort); }

}  // namespace Platform
