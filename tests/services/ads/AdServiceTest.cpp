/*
 * Runs AdService inside a small loaded scene against a mediation that writes down each call as a
 * short text. The tests compare those texts in order, which fixes both what the service forwards
 * and when: consent first, initialisation last. The rewarded videos are judged by their callback,
 * which must run before ShowRewardedVideo returns, and by the placement and context the service
 * keeps afterwards. The last test drives the desktop mediation directly and reads its log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdMediationSettings.h"
#include "services/ServicesTypes.h"
#include "services/ads/AdService.h"
#include "state/data/DataUserSettings.h"
#include "tests/state/StateWorld.h"

using Corvans::Controllers::AdService;
using Corvans::Controllers::RewardedVideoPlacement;
using Plovex::Common::ToolBox;

namespace {
// Keeps what the ad mediation service is told, in order.
struct RecordingMediation : Platform::AdMediation {
  std::vector<std::string> calls;
  void SetAdaptersDebug(bool on) override { calls.push_back(std::string("debug ") + (on ? "on" : "off")); }
  void Initialize(const std::string& key) override { calls.push_back("initialize " + key); }
  void SetConsent(bool consent) override { calls.push_back(std::string("consent ") + (consent ? "yes" : "no")); }
  void SetMetaData(const std::string& key, const std::string& value) override { calls.push_back(key + "=" + value); }
  void OnApplicationPause(bool paused) override { calls.push_back(std::string("pause ") + (paused ? "on" : "off")); }
};

// Holds the state world and the recorder for one test. The constructor installs the recorder and
// applies the settings with a known key before a scene is loaded, since the service already talks
// to the mediation while its scene starts.
struct AdWorld {
  StateTests::StateWorld state{R"(, "DebugAd": true, "LogEnabledAdService": true)"};
  RecordingMediation mediation;

  AdWorld() {
    Corvans::RegisterServicesTypes();
    // Install takes a plain pointer to a member, so the destructor has to take it out again.
    Platform::AdMediation::Install(&mediation);
    Platform::AdMediationSettings key;
    key.ApplicationKey = "app-key-1";
    key.Apply();
  }
  // A destructor's body runs before the members are destroyed, so the recorder is uninstalled
  // while it still exists.
  ~AdWorld() { Platform::AdMediation::Install(nullptr); }

  // Loads a scene with the setup object ahead of the service and then looks the service up in the
  // ToolBox. A second call, after EndScene, gives the next scene's service.
  AdService& StartScene() {
    state.engine.LoadScene(R"({"objects": [
      {"name": "[SETUP]", "components": [{"type": "SceneStarter",
        "Tools": ["configs/GameSettings.json", "configs/ConfigMain.json", "configs/DataHelper.json"]}]},
      {"name": "[SERVICES]", "components": [{"type": "AdService"}]}]})");
    return *ToolBox::Get<AdService>();
  }
};
}  // namespace

TEST(AdService, InitialisesOnceAndForwardsConsentAndPauses) {
  AdWorld w;
  // Consent is stored before the scene loads because the service reads it on starting. False must
  // come out as "consent no" with the opposite flag, do_not_sell=true.
  Corvans::Data::DataUserSettings::SetBool(Corvans::Data::DataUserSettings::SHARE_ADVERTISEMENT_DATA, false);
  EXPECT_FALSE(AdService::Initialized());
  AdService& ads = w.StartScene();
  // The order matters here: consent, its flag and the debug switch are all told before initialize.
  EXPECT_EQ(w.mediation.calls,
            (std::vector<std::string>{"consent no", "do_not_sell=true", "debug on", "initialize app-key-1"}));
  EXPECT_TRUE(AdService::Initialized());

  w.mediation.calls.clear();
  ads.OnApplicationPause(true);
  ads.OnApplicationFocus(false);
  ads.OnApplicationPause(false);
  EXPECT_EQ(w.mediation.calls, (std::vector<std::string>{"pause on", "pause off"})) << "focus is only logged";

  // The settings dialog: consent on, then off, each time initialising again.
  w.mediation.calls.clear();
  ads.SetConsent(true, true);
  ads.SetConsent(false, true);
  EXPECT_EQ(w.mediation.calls, (std::vector<std::string>{"consent yes", "do_not_sell=false", "debug on", "initialize app-key-1",
                                                          "consent no", "do_not_sell=true", "debug on", "initialize app-key-1"}));

  // The next scene's service takes the stored consent but does not initialise again.
  w.state.EndScene();
  // The stored value changes between the scenes, so "consent yes" below can only come from a fresh
  // read. The debug and initialize calls stay away, as the earlier scene already made them.
  Corvans::Data::DataUserSettings::SetBool(Corvans::Data::DataUserSettings::SHARE_ADVERTISEMENT_DATA, true);
  w.mediation.calls.clear();
  w.StartScene();
  EXPECT_EQ(w.mediation.calls, (std::vector<std::string>{"consent yes", "do_not_sell=false"}));
}

TEST(AdService, GrantsEveryPlacementOnceInsideTheCall) {
  AdWorld w;
  AdService& ads = w.StartScene();
  // Walks the placements by number, from 0 up to and including BOOST_UP_INCOME. The level number
  // is set to the same p, so a context left over from the round before would show.
  for (int p = 0; p <= static_cast<int>(RewardedVideoPlacement::BOOST_UP_INCOME); ++p) {
    const auto placement = static_cast<RewardedVideoPlacement>(p);
    Corvans::Controllers::CommonContext ctx;
    ctx.LevelNumber = p;
    int granted = 0;
    // Still false while ShowRewardedVideo runs; a callback that came later would find it true, or
    // would leave `granted` at 0 when it is checked.
    bool returned = false;
    ads.ShowRewardedVideo(ctx, placement, [&](bool ok) {
      EXPECT_TRUE(ok);
      EXPECT_FALSE(returned) << "granted before the call returns";
      ++granted;
    });
    returned = true;
    EXPECT_EQ(granted, 1) << "placement " << p;
    EXPECT_EQ(ads.Placement(), placement);
    EXPECT_EQ(ads.Context().LevelNumber, p);
  }
  // A handler that disables the service (it hides the dialog holding it) is safe.
  int granted = 0;
  // The handler turns the service off from inside its own callback. The call must still finish
  // with one grant, and the placement must be back at NONE.
  ads.ShowRewardedVideo({}, RewardedVideoPlacement::RESTART_LEVEL, [&](bool) {
    ads.SetEnabled(false);
    ++granted;
  });
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(ads.Placement(), RewardedVideoPlacement::NONE) << "disabled: idle again";
}

TEST(AdService, TheDesktopMediationLogsWhatItIsToldButNeverTheKey) {
  Platform::DesktopAdMediation desktop;
  TestSupport::LogCapture logs;
  desktop.SetAdaptersDebug(true);
  desktop.Initialize("k3y-that-must-stay-secret");
  desktop.SetConsent(false);
  desktop.SetMetaData("do_not_sell", "true");
  desktop.OnApplicationPause(true);
  EXPECT_TRUE(logs.Contains("initialised with the application key"));
  EXPECT_TRUE(logs.Contains("meta-data do_not_sell = true"));
  // Searches for the first part of the key alone, so a shortened key in the log would fail as
  // well.
  for (const auto& line : logs.Lines()) EXPECT_EQ(line.text.find("k3y-that"), std::string::npos) << line.text;
}
