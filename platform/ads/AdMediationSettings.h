#pragma once
// The ad mediation service's application key: an authored setting
// (assets/settings/ads.json). It is handed to the service and never logged.
#include <string>

#include "engine/data/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Platform {

class AdMediationSettings : public Engine::Asset {
 public:
  std::string ApplicationKey;

  static void Describe(Engine::TypeBuilder<AdMediationSettings>& t);
  // Makes these the settings Applied() returns.
  void Apply() const;
  // The settings applied last; an empty key until then.
  static const AdMediationSettings& Applied();
};

}  // namespace Platform
