/*
 * Turns the authored settings into the source that RemoteConfigService fetches from.
 */
#include "platform/remoteconfig/RemoteConfigSettings.h"

#include <filesystem>

#include "engine/data/TypeBuilder.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace Platform {

void RemoteConfigSettings::Describe(Engine::TypeBuilder<RemoteConfigSettings>& t) {
  t.Field("Url", &RemoteConfigSettings::Url)
      .Field("File", &RemoteConfigSettings::File)
      .Field("TimeoutMs", &RemoteConfigSettings::TimeoutMs)
      .Field("MaxBytes", &RemoteConfigSettings::MaxBytes);
}

void RemoteConfigSettings::Apply(const std::string& baseFolder) const {
  RemoteConfigSource source;
  source.url = Url;
  // "rc.json" with base folder "/game" becomes "/game/rc.json"; an empty File stays empty, so it
  // does not make the source count as configured.
  if (!File.empty()) {
    std::filesystem::path p(File);
    source.file = p.is_absolute() ? p.string() : (std::filesystem::path(baseFolder) / p).string();
  }
  // Zero and negative numbers fall back to the defaults; cast directly, a MaxBytes of -1 would
  // become an enormous limit.
  source.timeoutMs = TimeoutMs > 0 ? TimeoutMs : 10000;
  source.maxBytes = MaxBytes > 0 ? static_cast<size_t>(MaxBytes) : 64 * 1024;
  RemoteConfigService::Instance().SetSource(source);
}

}  // namespace Platform
