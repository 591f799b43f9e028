/*
 * Runs the launch as one coroutine: settings, tracking request, consent check, then the next
 * scene. LoadNextScene is reached either straight from the coroutine or, when dialogs are shown,
 * from a timer started by the policy handler. The consent handlers only write into userSettings,
 * and LoadNextScene puts them on disk.
 */
#include "state/controllers/InitGameController.h"

#include <exception>

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/SceneManager.h"
#include "state/analytics/AnalyticsHooks.h"
#include "state/consent/ConsentFlow.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Controllers {

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

void InitGameController::Describe(Engine::TypeBuilder<InitGameController>& t) {
  t.Field("NextSceneIndex", &InitGameController::NextSceneIndex);
}

void InitGameController::Awake() { StartRoutine(StartSequence()); }

Engine::Task<> InitGameController::StartSequence() {
  try {
    userSettings = Data::DataUserSettings::Load();
    // On a first launch the defaults reach the disk before any consent question.
    if (AnalyticsHooks::FirstLaunch()) userSettings.Save();
    appTrackingTransparencyHelper.OnCreate();
    co_await Engine::WaitForSecondsRealtime(3);
    auto authorization = appTrackingTransparencyHelper.RequestTrackingAuthorization();
    // The answer is not used here; the wait keeps the consent check from starting before the
    // tracking request is settled.
    co_await authorization->GetResult();
    co_await Engine::WaitForSecondsRealtime(1);
    // The handlers are in place before CheckGdpr starts, because an event raised while it runs
    // would otherwise be missed.
    policyHandler = GDPR::ConsentFlow::PrivacyPolicyAccepted().Subscribe([this] { OnPrivacyPolicyAccepted(); });
    advertisementHandler =
        GDPR::ConsentFlow::ShareAdvertisementDataValueSet().Subscribe([this](bool v) { OnShareAdvertisementDataValueSet(v); });
    analyticsHandler =
        GDPR::ConsentFlow::ShareAnalyticsDataValueSet().Subscribe([this](bool v) { OnShareAnalyticsDataValueSet(v); });
    bool showingDialogs = co_await GDPR::ConsentFlow::Current().CheckGdpr();
    // When dialogs are showing, the policy handler opens the next scene.
    if (!showingDialogs) LoadNextScene();
  } catch (const std::exception& e) {
    logger.LogException(e);
  }
}

void InitGameController::OnPrivacyPolicyAccepted() {
  logger.LogDebug("OnPrivacyPolicyAccepted");
  userSettings.PrivacyPolicyAccept = true;
  // The two sharing choices are raised after this event, so loading at once would save the
  // settings without them. The one-second delay lets both handlers record their values first.
  Plovex::Common::Tools::StartTimer(*this, 1.0f, [this] { LoadNextScene(); });
}

void InitGameController::OnShareAdvertisementDataValueSet(bool value) {
  logger.LogDebug("OnShareAdvertisementDataValueSet ", Flag(value));
  userSettings.AdvertisementDataAccept = value;
}

void InitGameController::OnShareAnalyticsDataValueSet(bool value) {
  logger.LogDebug("OnShareAnalyticsDataValueSet ", Flag(value));
  userSettings.AnalyticsDataAccept = value;
}

// The flag lets just the first call through, so the save is repaired once. Settings are written
// and the save repaired before the scene change is requested; without a registered DataHelper the
// repair is skipped.
void InitGameController::LoadNextScene() {
  if (isNextSceneLoading) return;
  isNextSceneLoading = true;
  logger.LogDebug("LoadNextScene 1");
  userSettings.Save();
  if (auto* dataHelper = Plovex::Common::ToolBox::Get<DataHelper>()) dataHelper->FixAndUpgradeDataBase();
  logger.LogDebug("LoadNextScene 2");
  Plovex::Common::Tools::NextFrame(*this, [this] {
    logger.LogDebug("LoadNextScene 3");
    Engine::SceneManager::LoadScene(NextSceneIndex);
  });
}

// The events are process-wide and the handlers capture this component, so they have to be removed
// before it goes away. An id of 0 marks no subscription.
void InitGameController::Unsubscribe() {
  GDPR::ConsentFlow::PrivacyPolicyAccepted().Unsubscribe(policyHandler);
  GDPR::ConsentFlow::ShareAdvertisementDataValueSet().Unsubscribe(advertisementHandler);
  GDPR::ConsentFlow::ShareAnalyticsDataValueSet().Unsubscribe(analyticsHandler);
  policyHandler = advertisementHandler = analyticsHandler = 0;
}

void InitGameController::OnDisable() { Unsubscribe(); }

}  // namespace Corvans::Controllers
