#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/HttpCollector.h"
#include "tests/support/TestSupport.h"

using Platform::CollectorOptions;
using Platform::EventRecord;
using Platform::HttpCollector;

namespace {
// A collector on loopback that answers each POST as its script says, and keeps every body.
class LoopbackCollector {
 public:
  enum class Answer { OK, ERROR_500, SLOW, HUGE, REFUSE_400, STUCK };

  explicit LoopbackCollector(std::vector<Answer> script) : script_(std::move(script)) {
    server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a = Next();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_.push_back(req.body);
        answers_.push_back(a);
        contentTypes_.push_back(req.get_header_value("Content-Type"));
      }
      switch (a) {
        case Answer::OK: res.set_content(R"({"ok":true})", "application/json"); break;
        case Answer::ERROR_500: res.status = 500; break;
        case Answer::SLOW:
          std::this_thread::sleep_for(std::chrono::milliseconds(800));
          res.set_content("{}", "application/json");
          break;
        case Answer::HUGE: res.set_content(std::string(4 << 20, 'x'), "text/plain"); break;
        case Answer::REFUSE_400: res.status = 400; break;
        case Answer::STUCK:
          while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          res.status = 503;
          break;
      }
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LoopbackCollector() {
    released_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  void Release() { released_ = true; }

  std::vector<std::string> Bodies() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
  }
  std::vector<Answer> Answers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return answers_;
  }
  std::vector<std::string> ContentTypes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return contentTypes_;
  }
  // The event names of every request, in arrival order.
  std::vector<std::vector<std::string>> Batches() {
    std::vector<std::vector<std::string>> out;
    for (const std::string& body : Bodies()) {
      out.emplace_back();
      const nlohmann::json doc = nlohmann::json::parse(body);
      for (const auto& e : doc["events"]) out.back().push_back(e["name"]);
    }
    return out;
  }

 private:
  Answer Next() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (served_ < script_.size()) return script_[served_++];
    return Answer::OK;
  }
  httplib::Server server_;
  std::vector<Answer> script_;
  size_t served_ = 0;
  std::mutex mutex_;
  std::vector<std::string> bodies_, contentTypes_;
  std::vector<Answer> answers_;
  std::atomic<bool> released_{false};
  int port_ = 0;
  std::thread thread_;
};

CollectorOptions CollectorOptionsFor(const std::string& url) {
  CollectorOptions o;
  o.Url = url;
  o.TimeoutMs = 300;
  o.FlushIntervalMs = 10;
  o.RetryFirstMs = 10;
  o.RetryMaxMs = 40;
  o.MaxAnswerBytes = 1024;
  return o;
}

std::unique_ptr<HttpCollector> Make(const CollectorOptions& o) {
  std::string error;
  auto c = HttpCollector::Create(o, error);
  EXPECT_TRUE(c) << error;
  return c;
}

void PushNamed(HttpCollector& c, int from, int to) {
  for (int i = from; i < to; ++i) {
    const std::string name = "e" + std::to_string(i);
    c.Push({1000 + i, i % 2 ? std::optional<int64_t>(2) : std::nullopt, "metrics", name, R"({"k":"v"})"});
  }
}

std::set<std::string> Delivered(LoopbackCollector& server) {
  std::set<std::string> names;
  for (const auto& b : server.Batches()) names.insert(b.begin(), b.end());
  return names;
}

std::set<std::string> Names(int from, int to) {
  std::set<std::string> s;
  for (int i = from; i < to; ++i) s.insert("e" + std::to_string(i));
  return s;
}
}  // namespace

TEST(HttpCollector, PostsBatchesOfJsonInOrder) {
  LoopbackCollector server({});
  CollectorOptions o = CollectorOptionsFor(server.Url());
  o.BatchSize = 4;
  auto c = Make(o);
  PushNamed(*c, 0, 10);
  ASSERT_TRUE(c->Flush(std::chrono::seconds(10)));
  EXPECT_EQ(c->Delivered(), 10u);
  auto batches = server.Batches();
  std::vector<std::string> all;
  for (const auto& b : batches) {
    EXPECT_LE(b.size(), 4u);
    all.insert(all.end(), b.begin(), b.end());
  }
  EXPECT_EQ(all, (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"}));
  std::vector<std::string> events;
  for (const std::string& body : server.Bodies()) {
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(body);
    for (const auto& e : doc["events"]) events.push_back(e.dump());
  }
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[0], R"({"time":1000,"session":null,"service":"metrics","name":"e0","parameters":{"k":"v"}})");
  EXPECT_EQ(events[1], R"({"time":1001,"session":2,"service":"metrics","name":"e1","parameters":{"k":"v"}})");
  EXPECT_EQ(server.ContentTypes()[0], "application/json");
}

TEST(HttpCollector, RetriesServerErrorsAndTimeOutsAndStopsReadingLargeAnswers) {
  using A = LoopbackCollector::Answer;
  struct Case {
    const char* what;
    std::vector<A> script;
    size_t failures;  // attempts the collector must repeat
  } cases[] = {
      {"HTTP 500 twice, then accepted", {A::ERROR_500, A::ERROR_500}, 2},
      {"no answer within the time-out, then accepted", {A::SLOW}, 1},
      {"an accepted batch whose answer is larger than allowed", {A::HUGE}, 0},
  };
  for (const Case& k : cases) {
    LoopbackCollector server(k.script);
    TestSupport::LogCapture logs;
    auto c = Make(CollectorOptionsFor(server.Url()));
    PushNamed(*c, 0, 3);
    ASSERT_TRUE(c->Flush(std::chrono::seconds(10))) << k.what;
    EXPECT_EQ(c->Delivered(), 3u) << k.what;
    EXPECT_EQ(c->Dropped(), 0u) << k.what;
    // A failed attempt is repeated with the same batch; each event is accepted once.
    auto batches = server.Batches();
    auto answers = server.Answers();
    std::multiset<std::string> accepted;
    size_t failures = 0;
    for (size_t i = 0; i < batches.size(); ++i) {
      const bool failed = answers[i] == A::ERROR_500 || answers[i] == A::SLOW;
      failures += failed;
      if (failed && i + 1 < batches.size()) {
        EXPECT_EQ(batches[i + 1], batches[i]) << k.what;
      }
      if (!failed) accepted.insert(batches[i].begin(), batches[i].end());
    }
    EXPECT_EQ(failures, k.failures) << k.what;
    EXPECT_EQ(accepted, (std::multiset<std::string>{"e0", "e1", "e2"})) << k.what;
    if (k.failures > 0) {
      EXPECT_EQ(logs.Count("retrying"), 1u) << k.what << ": one line per run of failures";
    }
    for (const auto& line : logs.Lines()) EXPECT_EQ(line.text.find("/events"), std::string::npos) << "only the origin is logged";
  }
}

TEST(HttpCollector, DropsRefusedBatchesAndTheOldestEventsOfAFullQueue) {
  using A = LoopbackCollector::Answer;
  {
    LoopbackCollector server({A::REFUSE_400});
    TestSupport::LogCapture logs;
    CollectorOptions o = CollectorOptionsFor(server.Url());
    o.BatchSize = 2;
    auto c = Make(o);
    PushNamed(*c, 0, 4);
    ASSERT_TRUE(c->Flush(std::chrono::seconds(10)));
    const size_t refused = server.Batches().at(0).size();
    EXPECT_EQ(c->Dropped(), refused);
    EXPECT_EQ(c->Delivered(), 4u - refused) << "the collector goes on after a refusal";
    EXPECT_TRUE(logs.Contains("refused " + std::to_string(refused) + " events (HTTP status 400)"));
  }
  {
    // The collector hangs on the first batch; meanwhile the game keeps pushing into a queue
    // of 5, which keeps the newest.
    LoopbackCollector server({A::STUCK});
    CollectorOptions o = CollectorOptionsFor(server.Url());
    o.TimeoutMs = 10000;
    o.BatchSize = 2;
    o.QueueCapacity = 5;
    auto c = Make(o);
    PushNamed(*c, 0, 2);
    for (int i = 0; i < 1000 && server.Bodies().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(server.Bodies().empty());
    const std::vector<std::string> inFlight = server.Batches()[0];
    PushNamed(*c, 2, 12);
    EXPECT_EQ(c->Dropped(), 2 - inFlight.size() + 5);
    server.Release();
    ASSERT_TRUE(c->Flush(std::chrono::seconds(10)));
    std::set<std::string> expected = Names(7, 12);
    expected.insert(inFlight.begin(), inFlight.end());
    EXPECT_EQ(Delivered(server), expected) << "the batch under way and the newest five";
  }
}

TEST(HttpCollector, AcceptsOnlyHttpAddressesAndStopsPromptly) {
  std::string error;
  EXPECT_EQ(HttpCollector::Create(CollectorOptionsFor("file:///etc/passwd"), error), nullptr);
  EXPECT_NE(error.find("http"), std::string::npos);
  EXPECT_EQ(HttpCollector::Create(CollectorOptionsFor("ftp://example.org/x"), error), nullptr);
  EXPECT_EQ(HttpCollector::Origin("https://user:secret@collect.example.org:8443/v1/events?key=abc"),
            "https://collect.example.org:8443");

  // Destroyed while a request hangs: the request is abandoned, the rest is not delivered.
  LoopbackCollector server({LoopbackCollector::Answer::STUCK});
  CollectorOptions o = CollectorOptionsFor(server.Url());
  o.TimeoutMs = 60000;
  auto c = Make(o);
  PushNamed(*c, 0, 3);
  for (int i = 0; i < 1000 && server.Bodies().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  TestSupport::LogCapture logs;
  c.reset();
  EXPECT_TRUE(logs.Contains("3 events not delivered"));
}
