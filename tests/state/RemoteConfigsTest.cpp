/*
 * Follows remote settings from their source to the game: fetch, activation, reading over the
 * defaults, caching, and the signal that tells the rest of the game. Fetched values count only
 * after activation, and answers reach the main thread through frames or a drained queue, so the
 * tests loop until something arrives or a limit is reached. The service, the signal bus and the
 * Fetched flag outlive a single world, so listeners are removed and the flag is reset by hand.
 * Local files and local servers stand in for the real source.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "core/signals/SignalsMenu.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "state/configs/ConfigMain.h"
#include "state/helpers/RemoteServicesStart.h"
#include "tests/support/HeldHttpServer.h"
#include "tests/state/StateWorld.h"

using Corvans::Data::RemoteConfigs;
using StateTests::StateWorld;

namespace {
// Keeps the time as well as the count, so that a test can measure the delay before the
// announcement. The time stays -1 until a signal arrives.
struct FetchedListener : Plovex::Common::IReceive<Corvans::Helpers::SignalRemoteConfigFetched> {
  int count = 0;
  double at = -1;
  void HandleSignal(const Corvans::Helpers::SignalRemoteConfigFetched&) override {
    ++count;
    at = Engine::Time::RealtimeSinceStartup();
  }
};

RemoteConfigs Defaults() {
  RemoteConfigs d;
  d.ABSegment = "none";
  d.BalanceVariant = "main";
  d.LevelsVariant = "default";
  return d;
}
}  // namespace

TEST(RemoteConfigs, TheCacheStartsFromTheDefaultsAndReadsKeysInOrder) {
  StateWorld w;
  RemoteConfigs d = Defaults();
  EXPECT_EQ(RemoteConfigs::LoadConfig(), nullptr);
  // Unlike the call without arguments, which gives null when nothing is cached, this one stores
  // the defaults and writes them to disk.
  EXPECT_EQ(RemoteConfigs::LoadConfig(d).BalanceVariant, "main");
  ASSERT_NE(RemoteConfigs::LoadConfig(), nullptr) << "the defaults became the cache";
  EXPECT_TRUE(w.Exists("remote_config_RemoteConfigs"));
  EXPECT_EQ(d.ToString(),
            "REMOTE CONFIGS:\n  ab_segment : none\n  balance_variant : main\n  levels_variant : default\n"
            "  tutorial_start_first_bonus_level : False\n");

  auto& service = Platform::RemoteConfigService::Instance();
  service.SetDefaults(d.ToMap());
  TestSupport::TempDir source;
  source.Write("remote.json", R"({"ab_segment": "seg_2", "balance_variant": "variant_a",
                                 "levels_variant": "variant_b", "tutorial_start_first_bonus_level": "perhaps"})");
  // The source is a URL and a file path; with an empty URL the file is read.
  service.SetSource({"", (source.Path() / "remote.json").string()});
  bool done = false;
  service.FetchAsync([&](const Platform::FetchOperation&) { done = true; });
  // The callback is run by the main thread's queue, so sleeping alone would not finish the fetch.
  // The loop gives up after about two seconds instead of hanging.
  for (int i = 0; i < 2000 && !done; ++i) {
    Engine::MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Must come before FetchRemoteConfig, which reads the activated values.
  service.ActivateFetched();
  TestSupport::LogCapture logs;
  RemoteConfigs fetched = RemoteConfigs::FetchRemoteConfig(d);
  EXPECT_EQ(fetched.LevelsVariant, "variant_b");
  EXPECT_FALSE(fetched.TutorialStartFirstBonusLevel) << "an unreadable value keeps its default";
  EXPECT_TRUE(logs.Contains("is not a boolean"));
  // FetchRemoteConfig also replaces the cache, which held "main" from the defaults above.
  EXPECT_EQ(RemoteConfigs::LoadConfig()->BalanceVariant, "variant_a") << "cached";
}

TEST(RemoteConfigs, TheRegisteredVariantChoosesBalanceAndLevels) {
  StateWorld w;
  w.engine.Assets().Write("configs/BalanceA.json", R"({"type": "ConfigBalance", "BasePriceNumber": 7})");
  w.engine.Assets().Write("configs/Main.json", R"({"type": "ConfigMain", "BalanceMain": "configs/Balance.json",
    "BalanceVariantA": "configs/BalanceA.json", "LevelsDefault": "configs/Levels.json", "LevelsVariantB": "configs/Levels.json"})");
  auto main = w.engine.Rt().Assets().Load<Corvans::Configs::ConfigMain>("configs/Main.json");
  auto remote = std::make_shared<RemoteConfigs>();
  // The config finds the remote settings through the registry. It looks at the variant on each
  // Balance call, so changing the shared object below is enough.
  Plovex::Common::ToolBox::Add(remote);
  struct Case {
    const char* variant;
    int64_t price;
  } cases[] = {{"variant_a", 7}, {"variant_c", 100}, {"main", 100}, {"", 100}};
  // Only variant_a has its own balance here, with the price 7. A name without a variant, or an
  // empty one, falls back to the main balance and its 100.
  for (const Case& c : cases) {
    remote->BalanceVariant = c.variant;
    EXPECT_EQ(main->Balance().BasePriceNumber, c.price) << c.variant;
  }
  // This variant is known, but Main.json gives it no balance. It throws instead of quietly using
  // the main one.
  remote->BalanceVariant = "variant_b";
  EXPECT_THROW(main->Balance(), std::runtime_error) << "an unset variant balance is a content error, named";
}

TEST(RemoteServicesStart, FetchesCachesAndAnnouncesHalfASecondLater) {
  // The second round forces the defaults: the fetch still runs and is announced, but the cached
  // values must be the defaults and not the server's.
  for (bool forceDefault : {false, true}) {
    StateWorld w(forceDefault ? R"(, "ForceDefaultRemoteConfig": true)" : "");
    httplib::Server server;
    server.Get("/rc", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"balance_variant": "variant_b", "ab_segment": "seg_9"})", "application/json");
    });
    // A free port is picked and bound before the serving thread starts, so the address is known
    // and tests don't compete for a fixed port.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    Platform::RemoteConfigService::Instance().SetSource({"http://127.0.0.1:" + std::to_string(port) + "/rc", ""});
    FetchedListener listener;
    Plovex::Common::ToolBox::Signals().Add(listener);
    TestSupport::LogCapture logs;
    w.StartScene();
    Engine::CreateObject("RemoteServices")->AddComponent<Corvans::Helpers::RemoteServicesStart>();
    double fetchedAt = -1;
    for (int i = 0; i < 3000 && listener.count == 0; ++i) {
      w.engine.Frames(1);
      // Notes the first frame on which the flag is seen. As it is checked once a frame, the delay
      // below is compared with a tolerance.
      if (fetchedAt < 0 && Corvans::Helpers::RemoteServicesStart::Fetched) fetchedAt = Engine::Time::RealtimeSinceStartup();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The server is stopped and its thread joined before the first ASSERT, because leaving the
    // test with a joinable thread would end the whole program.
    server.stop();
    serving.join();
    ASSERT_EQ(listener.count, 1);
    EXPECT_NEAR(listener.at - fetchedAt, 0.5, 0.02) << "announced after a half-second timer";
    EXPECT_TRUE(logs.Contains("[RemoteServices] : Available"));
    EXPECT_TRUE(logs.Contains("Remote Config Fetched: IsCanceled-False | IsCompleted-True | IsFaulted-False"));
    EXPECT_TRUE(logs.Contains("print receivers START"));
    EXPECT_EQ(RemoteConfigs::LoadConfig()->BalanceVariant, forceDefault ? "main" : "variant_b");
    EXPECT_EQ(logs.Contains("WARNING! used default remote config"), forceDefault);
    Plovex::Common::ToolBox::Signals().Remove(listener);
    // The flag is static and survives the world; left true, it would give the next round a wrong
    // start time.
    Corvans::Helpers::RemoteServicesStart::Fetched = false;
  }
}

TEST(RemoteServicesStart, AFetchStillRunningWhenItsSceneEndsIsCancelled) {
  StateWorld w;
  TestSupport::HeldHttpServer server;
  auto& service = Platform::RemoteConfigService::Instance();
  service.SetSource({server.Url(), ""});
  FetchedListener listener;
  Plovex::Common::ToolBox::Signals().Add(listener);
  w.StartScene();
  Engine::CreateObject("RemoteServices")->AddComponent<Corvans::Helpers::RemoteServicesStart>();
  // Runs frames until the server holds the request, so that the scene really ends in the middle of
  // a fetch and not before it.
  for (int i = 0; i < 3000 && server.Arrivals() == 0; ++i) {
    w.engine.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(server.Arrivals(), 1) << "the fetch is in flight";
  // The order matters: the scene ends first and the answer is released after it. The other way
  // round, the fetch could finish normally.
  w.EndScene();
  server.Release();  // the answer would come now, to a scene that is gone
  // The cancelled request still has to wind down, and the service counts as busy until then.
  for (int i = 0; i < 3000 && service.Busy(); ++i) {
    w.engine.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(service.Busy());
  w.StartScene();
  // Gives a late callback or a delayed announcement time to show itself in the new scene before
  // the checks that nothing happened.
  w.engine.Frames(60);
  // False means there was no fetched answer waiting to be activated.
  EXPECT_FALSE(service.ActivateFetched()) << "the answer was dropped with the scene";
  EXPECT_FALSE(Corvans::Helpers::RemoteServicesStart::Fetched);
  EXPECT_EQ(listener.count, 0);
  EXPECT_EQ(RemoteConfigs::LoadConfig(), nullptr) << "nothing cached";
  Plovex::Common::ToolBox::Signals().Remove(listener);
}
