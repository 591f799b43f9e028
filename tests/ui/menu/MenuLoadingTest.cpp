#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/ui/menu/MenuWorld.h"
#include "ui/menu/MapController.h"
#include "ui/menu/MenuLoading.h"

using MenuTests::MenuWorld;
using Plovex::Common::ToolBox;

namespace {
const Corvans::UI::MenuLoading& Loading() {
  return ToolBox::Get<Corvans::Controllers::MapController>()->Loading();
}

bool Sent(const std::vector<AnalyticsTests::Row>& rows, const std::string& service, const std::string& name) {
  for (const auto& r : rows)
    if (r.service == service && r.name == name) return true;
  return false;
}

struct Host : Engine::Component {};

// A loopback port that refuses connections: the internet check's ping is answered.
struct RefusingPort {
  int port = 0;
  RefusingPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    close(s);
  }
};
}  // namespace

// A player who launched before: the menu stays covered, however long, until the remote
// configuration is fetched; then the analytics are ready at once and the map is uncovered.
TEST(MenuLoading, ALaterLaunchWaitsForTheRemoteConfigurationOnly) {
  MenuWorld w;
  w.ReturningPlayer(MenuWorld::Save({true, false}, 1));
  TestSupport::LogCapture log;
  w.Open("Menu");
  w.Seconds(40);
  EXPECT_TRUE(w.Active("Canvas/LoadingScreen"));
  EXPECT_FALSE(Loading().remoteConfigLoaded);
  EXPECT_FALSE(log.Contains("Loading Success"));

  w.analytics.Take();
  w.Fetched();
  EXPECT_TRUE(Loading().loadingComplete);
  EXPECT_FALSE(Loading().firstLaunch);
  EXPECT_FALSE(w.Active("Canvas/LoadingScreen"));
  const int fetched = log.IndexOf("[Menu]-[MapController] : Cloud remote config fetched");
  const int check =
      log.IndexOf("Loading Complete : loadingComplete-False analyticsLoaded-True cloudLoaded-True ");
  const int success = log.IndexOf("[MapController] : Loading Success");
  EXPECT_TRUE(fetched >= 0 && fetched < check && check < success)
      << fetched << " " << check << " " << success;
  const auto rows = w.analytics.Take();
  EXPECT_TRUE(Sent(rows, "attribution", "day_1_retention")) << "the later launch's retention check";
  EXPECT_TRUE(Sent(rows, "metrics", "day_1_session")) << "the day's first menu";
  EXPECT_FALSE(Sent(rows, "metrics", "bi_install"));

  w.Fetched();
  EXPECT_EQ(log.Count("Loading Success"), 1u) << "loading completes once";
}

// A first launch without internet: the install event, the answer of the internet check, no
// attribution query, and the menu opens.
TEST(MenuLoading, AFirstLaunchOfflineSendsTheInstallAndSkipsTheAttribution) {
  MenuWorld w;
  w.data.Write("save_DataGameState3.json", MenuWorld::Save({true, false}, 1));
  TestSupport::LogCapture log;
  w.Open("Menu");
  EXPECT_TRUE(Loading().firstLaunch);
  w.Fetched();
  w.engine.Frames(2);
  EXPECT_TRUE(log.Contains("[MapController] : First Launch"));
  EXPECT_TRUE(log.Contains("[MapController] : Internet Available : False"));
  EXPECT_TRUE(Loading().loadingComplete);
  EXPECT_EQ(w.attribution.asked, 0);
  const auto rows = w.analytics.Take();
  ASSERT_TRUE(Sent(rows, "metrics", "bi_install"));
  for (const auto& r : rows) {
    if (r.service == "metrics" && r.name == "bi_install") {
      EXPECT_EQ(r.parameters["coins"], 1500) << "the player's money";
    }
  }
  EXPECT_FALSE(Sent(rows, "metrics", "bi_install_aso"));
}

// A first launch with internet waits for the store's install attribution: with no answer the
// menu opens after 30 seconds, and an answer that comes after the menu is gone is still sent.
TEST(MenuLoading, AFirstLaunchWaitsThirtySecondsAtMostForTheInstallAttribution) {
  MenuWorld w;
  Platform::Network::SetOffline(false);
  if (!Platform::Network::IsInternetReachable()) GTEST_SKIP() << "this machine has no route out";
  RefusingPort port;
  Platform::Network::SetPingTarget("127.0.0.1", port.port);
  w.data.Write("save_DataGameState3.json", MenuWorld::Save({true, false}, 1));
  TestSupport::LogCapture log;
  w.Open("Menu");
  w.Fetched();
  // The ping answers in real time, the frames run on the simulated clock: give it real time.
  for (int i = 0; i < 300 && w.attribution.asked == 0; ++i) {
    w.engine.Frames(1);
    usleep(1000);
  }
  ASSERT_EQ(w.attribution.asked, 1);
  EXPECT_TRUE(log.Contains("Internet Available : True"));
  w.Seconds(25);
  EXPECT_FALSE(Loading().analyticsLoaded);
  EXPECT_TRUE(w.Active("Canvas/LoadingScreen")) << "still waiting for the attribution";
  w.Seconds(6);
  EXPECT_TRUE(Loading().loadingComplete);
  EXPECT_FALSE(w.Active("Canvas/LoadingScreen"));

  w.analytics.Take();
  w.Open("MenuStrip");  // the map is gone
  w.attribution.Reply(R"({"install_referrer":"utm_source=test"})");
  EXPECT_TRUE(log.Contains("Install Attribution Data : {\"install_referrer\":\"utm_source=test\"}"));
  const auto rows = w.analytics.Take();
  ASSERT_TRUE(Sent(rows, "metrics", "bi_install_aso"));
  for (const auto& r : rows) {
    if (r.service == "metrics" && r.name == "bi_install_aso") {
      EXPECT_EQ(r.parameters["store_ad_json"], R"({"install_referrer":"utm_source=test"})");
    }
  }
}

// The completion check looks again every 3 seconds while a flag is missing, and runs to its
// end once.
TEST(MenuLoading, TheCompletionCheckRetriesUntilBothFlagsAreSet) {
  MenuWorld w;
  w.engine.LoadScene(R"({"objects": [{"name": "Host"}]})");
  auto* host = Engine::FindObject("Host")->AddComponent<Host>();
  Plovex::Common::PlovexLogger logger("Menu", false);
  int completed = 0;
  Corvans::UI::MenuLoading loading(*host, logger, [&] { ++completed; });
  TestSupport::LogCapture log;
  loading.remoteConfigLoaded = true;
  loading.LoadingComplete();
  EXPECT_EQ(log.Count("Loading Complete Retry"), 1u);
  w.Seconds(3.1f);
  EXPECT_EQ(log.Count("Loading Complete Retry"), 2u);
  loading.analyticsLoaded = true;
  w.Seconds(3.1f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(loading.loadingComplete);
  EXPECT_TRUE(
      log.Contains("Loading Complete : loadingComplete-False analyticsLoaded-True cloudLoaded-True "));
  loading.LoadingComplete();
  w.Seconds(3.1f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(log.Count("Loading Success"), 1u);
  EXPECT_EQ(log.Count("Loading Complete Retry"), 2u) << "no retry after the end";
}
