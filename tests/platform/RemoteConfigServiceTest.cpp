/*
 * Exercises the process-wide remote configuration service through real fetches from loopback HTTP
 * servers and local files, then checks the device information calls and the JSON value parser.
 * Results come back through the main thread queue, so a test first registers its own thread as the
 * main one and then drains the queue, otherwise no callback would run. The service is one shared
 * instance whose source and defaults outlive a test, so the tests that fetch set both before
 * relying on them. A successful fetch only stages its values; reads change after a separate
 * activation.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "platform/device/DeviceInfo.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/support/HeldHttpServer.h"
#include "tests/support/TestSupport.h"

using Platform::RemoteConfigService;
using Platform::FetchOperation;

namespace {
// A real HTTP server on loopback, answering from a table of paths.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/config", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"ab_segment": "seg_7", "balance_variant": "variant_b", "tutorial_start_first_bonus_level": true,
                          "odd": "maybe", "number": 12})",
                      "application/json");
    });
    // The body is a little over 200,000 bytes of valid JSON, so only its size can get it refused.
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"k\": \"" + std::string(200000, 'x') + "\"}", "application/json");
    });
    server_.Get("/deep", [](const httplib::Request&, httplib::Response& res) {
      // Deep enough to overflow the stack of anything that recurses per level, well inside the size limit.
      res.set_content("{\"ab_segment\": \"s\", \"odd\": " + std::string(20000, '[') + std::string(20000, ']') + "}",
                      "application/json");
    });
    server_.Get("/array", [](const httplib::Request&, httplib::Response& res) { res.set_content("[1, 2]", "application/json"); });
    server_.Get("/error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // The delay sits between the two timeouts in use: longer than the 300 ms the failure test
    // allows, shorter than the 3000 ms default.
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("{}", "application/json");
    });
    // Binding happens here rather than on the thread so that the port is already known when the
    // constructor returns and Url can be called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // The listening call blocks its thread until the server is stopped, so stopping must come before
  // the join; a thread still joinable at destruction would end the process.
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Turns the asynchronous fetch into a blocking call by draining the queue until the callback has
// stored its result. The loop sleeps at least 1 ms in each of up to 5000 rounds, so it waits about
// five seconds or more, which outlasts the default 3000 ms timeout and lets a timed-out fetch
// still report its own error.
FetchOperation Fetch() {
  std::optional<FetchOperation> result;
  bool onMainThread = false;
  RemoteConfigService::Instance().FetchAsync([&](const FetchOperation& r) {
    result = r;
    onMainThread = Engine::MainThreadQueue::IsMainThread();
  });
  for (int i = 0; i < 5000 && !result; ++i) {
    Engine::MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
  // used in a function that returns one.
  EXPECT_TRUE(result.has_value());
  EXPECT_TRUE(onMainThread);
  return result.value_or(FetchOperation{});
}

// Replaces the whole source, so an argument left at its default also clears what an earlier call
// had set.
void UseSource(const std::string& url, const std::string& file = "", long timeoutMs = 3000) {
  Platform::RemoteConfigSource s;
  s.url = url;
  s.file = file;
  s.timeoutMs = timeoutMs;
  RemoteConfigService::Instance().SetSource(s);
}
}  // namespace

TEST(RemoteConfigService, FetchedValuesReplaceDefaultsOnlyOnceActivated) {
  Engine::MainThreadQueue::SetMainThread();
  LoopbackServer server;
  RemoteConfigService& rc = RemoteConfigService::Instance();
  rc.SetDefaults({{"ab_segment", std::string("")}, {"balance_variant", std::string("main")},
                  {"levels_variant", std::string("default")}, {"tutorial_start_first_bonus_level", false}});
  UseSource(server.Url("/config"));
  FetchOperation r = Fetch();
  EXPECT_TRUE(r.IsCompleted);
  EXPECT_FALSE(r.IsFaulted) << r.Error;
  EXPECT_EQ(rc.GetString("balance_variant"), "main") << "fetched values wait for activation";
  EXPECT_TRUE(rc.ActivateFetched());
  // The first activation used up the staged values, so a second one has nothing to apply and says
  // so.
  EXPECT_FALSE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetString("ab_segment"), "seg_7");
  EXPECT_EQ(rc.GetString("balance_variant"), "variant_b");
  EXPECT_EQ(rc.GetString("levels_variant"), "default") << "keys the answer lacks keep their defaults";
  EXPECT_TRUE(rc.GetBoolean("tutorial_start_first_bonus_level"));
  // The answer holds the JSON number 12, which is read back as its text.
  EXPECT_EQ(rc.GetString("number"), "12");
  EXPECT_EQ(rc.GetString("never_heard_of"), "");
  EXPECT_FALSE(rc.GetBoolean("never_heard_of"));
  // An unknown key reads as false, but a key that is present with text that is no boolean, here
  // "maybe", throws.
  EXPECT_THROW(rc.GetBoolean("odd"), Platform::RemoteConfigValueError);
}

TEST(RemoteConfigService, FailedFetchesCompleteFaultedAndChangeNothing) {
  Engine::MainThreadQueue::SetMainThread();
  LoopbackServer server;
  TestSupport::TempDir dir;
  dir.Write("config.json", R"({"balance_variant": "variant_a"})");
  RemoteConfigService& rc = RemoteConfigService::Instance();
  rc.SetDefaults({{"balance_variant", std::string("main")}});
  // Each row pairs a source with a fragment its error text must contain, so a fetch that fails for
  // the wrong reason also fails the test.
  struct Case {
    std::string url, file;
    long timeoutMs;
    const char* error;
  } cases[] = {
      {"", "", 3000, "no remote configuration source"},
      {server.Url("/huge"), "", 3000, "larger than"},
      {server.Url("/array"), "", 3000, "not a JSON object"},
      {server.Url("/error"), "", 3000, "HTTP status 500"},
      {server.Url("/slow"), "", 300, "timed out"},
      {"file:///etc/passwd", "", 3000, "only http and https"},
      {"", (dir.Path() / "missing.json").string(), 3000, "cannot open"},
      {server.Url("/deep"), "", 3000, "the value of 'odd' is nested deeper than 16 levels"},
      {"", (dir.Path() / "fifo").string(), 3000, "not a regular file"},  // would block a plain open
  };
  // The table only holds the path; the fifo itself must exist before the loop reaches its row, or
  // the error would be about a missing file.
  ASSERT_EQ(mkfifo((dir.Path() / "fifo").c_str(), 0644), 0);
  for (const Case& c : cases) {
    UseSource(c.url, c.file, c.timeoutMs);
    FetchOperation r = Fetch();
    EXPECT_TRUE(r.IsCompleted && r.IsFaulted) << c.error;
    EXPECT_NE(r.Error.find(c.error), std::string::npos) << r.Error;
    // A failed fetch must leave nothing staged, not even part of an answer.
    EXPECT_FALSE(rc.ActivateFetched());
  }
  EXPECT_EQ(rc.GetString("balance_variant"), "main");
  // A good fetch after all the failures shows that none of them left the service stuck.
  UseSource("", (dir.Path() / "config.json").string());
  EXPECT_FALSE(Fetch().IsFaulted);
  rc.ActivateFetched();
  EXPECT_EQ(rc.GetString("balance_variant"), "variant_a") << "a local file serves as the source";
}

TEST(RemoteConfigService, FetchesCancelledOrCutShortByShutdownAnswerNobodyAndKeepNothing) {
  Engine::MainThreadQueue::SetMainThread();
  TestSupport::HeldHttpServer server;
  RemoteConfigService& rc = RemoteConfigService::Instance();
  rc.SetDefaults({{"balance_variant", std::string("main")}});
  // The 10 second timeout keeps the fetches from ending by themselves while the server holds them,
  // so cancellation and shutdown are what end them.
  UseSource(server.Url(), "", 10000);
  int answers = 0;
  auto answered = [&](const FetchOperation&) { ++answers; };

  RemoteConfigService::FetchId cancelled = rc.FetchAsync(answered);
  // Waiting for the request to arrive makes sure the cancellation hits a fetch already in flight.
  ASSERT_TRUE(server.WaitForArrivals(1));
  rc.Cancel(cancelled);
  // A fetch left running when the process ends: the service's end cancels it and waits.
  rc.FetchAsync(answered);
  // The count includes the cancelled request, so two arrivals mean the second fetch has reached
  // the server.
  ASSERT_TRUE(server.WaitForArrivals(2));
  EXPECT_TRUE(rc.Busy());
  rc.Shutdown();  // returns though the server still holds both answers
  EXPECT_FALSE(rc.Busy());
  server.Release();
  // Gives any callback queued in spite of the cancellation its chance to run and be counted.
  Engine::MainThreadQueue::Drain();
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(rc.ActivateFetched()) << "nothing a cancelled fetch read is kept";

  TestSupport::TempDir dir;
  dir.Write("config.json", R"({"balance_variant": "variant_a"})");
  UseSource("", (dir.Path() / "config.json").string());
  EXPECT_FALSE(Fetch().IsFaulted) << "the service stays usable after Shutdown";
  // Fetch drained the queue again, so a late answer from the earlier fetches would show up here.
  EXPECT_EQ(answers, 0);
}

TEST(DeviceInfo, DescribesTheMachineAndKeepsOneAdvertisingId) {
  Engine::MainThreadQueue::SetMainThread();
  TestSupport::TempDir dir;
  Platform::DataFolder::SetPath(dir.Path());
  // Drops the preferences held in memory, so what follows works from the new empty folder.
  Platform::Preferences::Reload();
  EXPECT_FALSE(Platform::DeviceInfo::DeviceModel().empty());
  EXPECT_NE(Platform::DeviceInfo::OperatingSystem().find("kernel"), std::string::npos);
  EXPECT_EQ(Platform::DeviceInfo::AppVersion(), CORVANS_VERSION);
  std::string first, second;
  Platform::DeviceInfo::RequestAdvertisingIdAsync([&](const std::string& id, const std::string&) { first = id; });
  EXPECT_TRUE(first.empty()) << "the answer comes later, on the main thread";
  Engine::MainThreadQueue::Drain();
  // Forgets the values in memory once more, so the second request can only match the first through
  // what was written to disk.
  Platform::Preferences::Reload();
  Platform::DeviceInfo::RequestAdvertisingIdAsync([&](const std::string& id, const std::string&) { second = id; });
  Engine::MainThreadQueue::Drain();
  // Also rules out two empty ids, which would pass the equality check below.
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(first, second) << "made once and kept on disk";
}

TEST(RemoteConfigService, ValuesNestedBeyondTheLimitAreRefusedBeforeTheyAreTurnedIntoText) {
  // Puts depth pairs of brackets under "v"; a depth of 2 gives {"a": 1, "v": [[]]}.
  auto nested = [](size_t depth) {
    return "{\"a\": 1, \"v\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  const size_t limit = RemoteConfigService::kMaxValueDepth;
  // Exactly the limit is still accepted, and the enclosing object does not count as a level.
  EXPECT_EQ(RemoteConfigService::ParseValues(nested(limit))["v"], std::string(limit, '[') + std::string(limit, ']'));
  EXPECT_EQ(RemoteConfigService::ParseValues(R"({"v": {"w": [1, {"x": 2}]}})")["v"], R"({"w":[1,{"x":2}]})");
  // The first depth pins the boundary; the second is deep enough to exhaust the stack if the check
  // came after a step that recurses per level.
  for (size_t depth : {limit + 1, size_t{100000}}) {
    try {
      RemoteConfigService::ParseValues(nested(depth));
      ADD_FAILURE() << depth << " levels were accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("'v' is nested deeper than"), std::string::npos) << e.what();
    }
  }
  // Only three levels deep, so it is the broken syntax and not the depth limit that gets this
  // refused.
  EXPECT_THROW(RemoteConfigService::ParseValues("{\"v\": [[[}"), std::runtime_error) << "still not JSON";
}
