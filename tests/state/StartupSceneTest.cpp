/*
 * Drives a start-up scene in simulated time from its first frame to the menu, and checks how long
 * it waits, the order of its log lines and what it leaves on disk. `Startup` writes two scenes and
 * loads the first; `RunToMenu` then ticks until the second is active. The consent test installs
 * its own flow before the world exists and raises the player's answers by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "state/consent/ConsentFlow.h"
#include "tests/state/StateWorld.h"

using StateTests::StateWorld;

namespace {
// A consent flow that shows its dialogs (the test answers for the player).
struct DialogConsent final : GDPR::ConsentFlow {
  Engine::Task<bool> CheckGdpr() override { co_return true; }
};

struct Startup {
  StateWorld w;
  Startup() {
    // The order of these calls gives the scene indexes: Startup is 0, loaded at the end of the
    // constructor, and Menu is 1, the `NextSceneIndex` in the scene below.
    w.engine.Rt().MutableBuilds().Add("Startup", "scenes/Startup.json");
    w.engine.Rt().MutableBuilds().Add("Menu", "scenes/Menu.json");
    w.engine.Assets().Write("scenes/Startup.json", R"({"objects": [{"name": "[SETUP]", "components": [
      {"type": "SceneStarter", "Tools": ["configs/GameSettings.json", "configs/ConfigMain.json", "configs/DataHelper.json"]},
      {"type": "InitGameController", "NextSceneIndex": 1}]}]})");
    w.engine.Assets().Write("scenes/Menu.json", R"({"objects": []})");
    w.engine.Rt().LoadNow(*w.engine.Rt().Builds().ByIndex(0));
  }
  // Runs frames until the menu is the active scene; the real time it arrived at.
  double RunToMenu(int maxFrames = 1000) {
    for (int i = 0; i < maxFrames; ++i) {
      w.engine.Frames(1);
      if (w.engine.Rt().ActiveScene().Name() == "Menu") return Engine::Time::RealtimeSinceStartup();
    }
    // With the default limit this is reached after 1000 / 60, about 16.7 simulated seconds; a
    // negative time then fails the callers' `EXPECT_NEAR`.
    return -1;
  }
};
}  // namespace

TEST(StartupScene, WithoutConsentTheMenuOpensAfterFourSecondsAndTheSaveIsRepaired) {
  Startup s;
  TestSupport::LogCapture logs;
  s.w.engine.Frames(1);
  EXPECT_TRUE(Platform::Preferences::HasKey("user_settings_sound")) << "first launch: defaults on disk at once";
  double at = s.RunToMenu();
  // 3 s + 1 s of waiting, the next-frame load, and the switch at the start of the frame after.
  EXPECT_NEAR(at, 4.0 + 2.0 / 60.0, 1.0 / 60.0 + 1e-9);
  EXPECT_LT(logs.IndexOf("LoadNextScene 1"), logs.IndexOf("FixAndUpgradeDataBase"));
  EXPECT_LT(logs.IndexOf("FixAndUpgradeDataBase"), logs.IndexOf("LoadNextScene 2"));
  EXPECT_LT(logs.IndexOf("LoadNextScene 2"), logs.IndexOf("LoadNextScene 3"));
  EXPECT_TRUE(s.w.Exists("data_AppInfo")) << "the install record was refreshed";
  EXPECT_TRUE(s.w.Exists("save_DataGameState3.json")) << "the start-up scene's end saved the state";
}

TEST(StartupScene, WithConsentTheAnswersAreStoredAndTheMenuOpensOneSecondAfterAcceptance) {
  DialogConsent consent;
  // Installed before `Startup` loads its scene, so the scene meets this flow from its first frame.
  GDPR::ConsentFlow::Install(&consent);
  Startup s;
  // 300 frames are 5 simulated seconds, longer than the 4 the menu needs without consent, so a
  // scene still active here is waiting for the answer.
  for (int i = 0; i < 300; ++i) s.w.engine.Frames(1);  // the dialog is up: nothing loads
  ASSERT_EQ(s.w.engine.Rt().ActiveScene().Name(), "Startup");
  TestSupport::LogCapture logs;
  double acceptedAt = Engine::Time::RealtimeSinceStartup();
  GDPR::ConsentFlow::PrivacyPolicyAccepted().Raise();
  GDPR::ConsentFlow::ShareAdvertisementDataValueSet().Raise(false);
  GDPR::ConsentFlow::ShareAnalyticsDataValueSet().Raise(true);
  GDPR::ConsentFlow::PrivacyPolicyAccepted().Raise();  // a second acceptance loads nothing twice
  double at = s.RunToMenu();
  EXPECT_NEAR(at - acceptedAt, 1.0 + 2.0 / 60.0, 1.0 / 60.0 + 1e-9);
  EXPECT_EQ(logs.Count("LoadNextScene 1"), 1u);
  EXPECT_TRUE(logs.Contains("OnShareAdvertisementDataValueSet False"));
  Platform::Preferences::Reload();
  // The default of -1 tells a key that was never stored from a stored 0, which is a refusal.
  EXPECT_EQ(Platform::Preferences::GetInt("share_advertisement_data", -1), 0);
  EXPECT_EQ(Platform::Preferences::GetInt("share_analytics_data", -1), 1);
  EXPECT_EQ(Platform::Preferences::GetInt("privacy_policy_accept", -1), 1);
  EXPECT_EQ(GDPR::ConsentFlow::PrivacyPolicyAccepted().Count(), 0u) << "the handlers left with the scene";
  GDPR::ConsentFlow::Install(nullptr);
}
