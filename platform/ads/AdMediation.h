#pragma once
// The ad mediation service, behind what the game tells it: the adapters' debug flag, the
// initialisation with an application key, the player's consent, named meta-data values and
// the application's pauses. The game shows no ads; it only keeps the service informed.
//
// On the desktop there is no ad network: DesktopAdMediation shows nothing and logs what it is
// told (never the application key). Current() is that one unless another was installed.
#include <string>

namespace Platform {

class AdMediation {
 public:
  virtual ~AdMediation() = default;
  virtual void SetAdaptersDebug(bool enabled) = 0;
  virtual void Initialize(const std::string& applicationKey) = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  static AdMediation& Current();
  // The installed service stays its owner's; null goes back to the desktop one.
  static void Install(AdMediation* mediation);
};

class DesktopAdMediation final : public AdMediation {
 public:
  void SetAdaptersDebug(bool enabled) override;
  void Initialize(const std::string& applicationKey) override;
  void SetConsent(bool consent) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace Platform
