#pragma once
// The start-up scene's controller: it persists the user settings, gives the tracking request
// and the consent flow their turn, records the consent answers, repairs the save once per
// launch and opens the next scene (the menu).
#include "core/tools/Event.h"
#include "core/tools/PlovexLogger.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "state/data/DataUserSettings.h"
#include "state/helpers/AppTrackingTransparencyHelper.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Controllers {

class InitGameController : public Engine::Component {
 public:
  int NextSceneIndex = 1;

  static void Describe(Engine::TypeBuilder<InitGameController>& t);
  void Awake() override;
  void OnDisable() override;

  void LoadNextScene();
  bool IsNextSceneLoading() const { return isNextSceneLoading; }

 private:
  Engine::Task<> StartSequence();
  void OnPrivacyPolicyAccepted();
  void OnShareAdvertisementDataValueSet(bool value);
  void OnShareAnalyticsDataValueSet(bool value);
  void Unsubscribe();

  bool isNextSceneLoading = false;
  Data::DataUserSettings userSettings;
  Helpers::AppTrackingTransparencyHelper appTrackingTransparencyHelper;
  Plovex::Common::PlovexLogger logger{"InitGameController", true};
  Plovex::Common::Event<>::Id policyHandler = 0;
  Plovex::Common::Event<bool>::Id advertisementHandler = 0;
  Plovex::Common::Event<bool>::Id analyticsHandler = 0;
};

}  // namespace Corvans::Controllers
