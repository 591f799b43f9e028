#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecorders.h"
#include "platform/analytics/EventJson.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {
struct Row {
  std::string service, name, parameters;
  std::optional<int64_t> session;
};

struct RecordingSink : EventSink {
  std::vector<Row> rows;
  void Push(const EventRecord& r) override {
    rows.push_back({std::string(r.Service), std::string(r.Name), std::string(r.Parameters), r.Session});
  }
};

const char* kKey = "35010959-4cb9-4b6b-b872-ea7584a95830";
}  // namespace

TEST(AnalyticsRecorders, EachServiceRecordsItsOwnNameAndValueTypes) {
  TestSupport::TempDir dir;
  DataFolder::SetPath(dir.Path());
  Preferences::Reload();
  RecordingSink a, b;
  AnalyticsRecorders recorders({&a, &b});
  AnalyticsServices& s = recorders.Services();
  s.Metrics->Activate({kKey});
  const AnalyticsParameters values = {{"flag", true}, {"int", int32_t{7}}, {"long", int64_t{1} << 40},
                                      {"float", 2.0}, {"text", std::string("a \"b\"\n")}, {"session_id", int32_t{4}}};
  s.Metrics->ReportEvent("m", values);
  s.Metrics->SendEventsBuffer();
  s.AppEvents->LogAppEvent("a", std::nullopt, values);
  s.AppEvents->LogAppEvent("a2", 1.5, {{"x", int32_t{1}}});
  s.EventLog->LogEvent("l", {{"flag", "True"}, {"session_id", "4"}});
  s.Cloud->LogEvent("c", {{"n", int64_t{-3}}, {"f", 0.25}, {"t", std::string("x")}});
  s.Attribution->TrackEvent("sessions_start_1", {});

  ASSERT_EQ(a.rows.size(), 6u);
  ASSERT_EQ(b.rows.size(), 6u) << "every sink gets every record";
  const std::string typed = R"({"flag":true,"int":7,"long":1099511627776,"float":2.0,"text":"a \"b\"\n","session_id":4})";
  EXPECT_EQ(a.rows[0].service, "metrics");
  EXPECT_EQ(a.rows[0].parameters, typed);
  EXPECT_EQ(a.rows[0].session, 4);
  EXPECT_EQ(a.rows[1].service, "app_events");
  EXPECT_EQ(a.rows[1].parameters, typed);
  EXPECT_EQ(a.rows[2].parameters, R"({"_valueToSum":1.5,"x":1})");
  EXPECT_EQ(a.rows[3].service, "event_log");
  EXPECT_EQ(a.rows[3].parameters, R"({"flag":"True","session_id":"4"})");
  EXPECT_EQ(a.rows[3].session, 4) << "a session given as text counts too";
  EXPECT_EQ(a.rows[4].service, "cloud");
  EXPECT_EQ(a.rows[4].parameters, R"({"n":-3,"f":0.25,"t":"x"})");
  EXPECT_FALSE(a.rows[4].session.has_value());
  EXPECT_EQ(a.rows[5].service, "attribution");
  EXPECT_EQ(a.rows[5].parameters, "{}");
  for (const Row& r : a.rows) EXPECT_TRUE(nlohmann::json::accept(r.parameters)) << r.parameters;

  // The attribution service's own identifier, kept across launches.
  const std::string id = s.Attribution->DeviceId();
  EXPECT_EQ(id.size(), 36u);
  Preferences::Reload();
  EXPECT_EQ(s.Attribution->DeviceId(), id);
  EXPECT_NE(Preferences::GetString("advertising_id"), id);
}

TEST(AnalyticsRecorders, MetricsWaitForActivationWithAKeyInUuidForm) {
  RecordingSink sink;
  AnalyticsRecorders recorders({&sink});
  MetricsService& m = *recorders.Services().Metrics;
  for (int i = 0; i < 3; ++i) {
    m.ReportEvent("early" + std::to_string(i), {});
    m.SendEventsBuffer();
  }
  EXPECT_TRUE(sink.rows.empty()) << "nothing leaves before activation";
  TestSupport::LogCapture logs;
  const std::string badKey = "not-a-key-00000000000000000000000000";
  m.Activate({badKey});
  m.SendEventsBuffer();
  EXPECT_TRUE(sink.rows.empty());
  EXPECT_TRUE(logs.Contains("not a 36-character UUID"));
  for (const auto& line : logs.Lines()) EXPECT_EQ(line.text.find(badKey), std::string::npos) << "the key is not logged";
  m.Activate({kKey});
  m.SendEventsBuffer();
  ASSERT_EQ(sink.rows.size(), 3u);
  EXPECT_EQ(sink.rows[0].name, "early0");
  EXPECT_EQ(sink.rows[2].name, "early2");

  AnalyticsRecorders waiting({&sink});
  for (size_t i = 0; i < AnalyticsRecorders::kMetricsBacklog + 5; ++i)
    waiting.Services().Metrics->ReportEvent("w" + std::to_string(i), {});
  waiting.Services().Metrics->Activate({kKey});
  waiting.Services().Metrics->SendEventsBuffer();
  EXPECT_EQ(sink.rows.size(), 3u + AnalyticsRecorders::kMetricsBacklog);
  EXPECT_EQ(sink.rows[3].name, "w5") << "the oldest waiting events are dropped first";
}

TEST(EventJson, WritesValidJsonForAnyText) {
  struct Case {
    std::string text;
    const char* json;
  } cases[] = {
      {"plain", R"("plain")"},
      {"tab\tand\x01", R"("tab\tand\u0001")"},
      {"back\\slash", R"("back\\slash")"},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
      {"bad \xFF byte", R"("bad \ufffd byte")"},
      {"cut \xE2\x82", R"("cut \ufffd\ufffd")"},
  };
  for (const Case& c : cases) {
    std::string out;
    EventJson::AppendString(out, c.text);
    EXPECT_EQ(out, c.json);
    EXPECT_TRUE(nlohmann::json::accept(out)) << out;
  }
  std::string numbers;
  EventJson::Write(numbers, CloudParameters{{"a", 1e300}, {"b", std::numeric_limits<double>::infinity()}, {"c", -0.5}});
  EXPECT_EQ(numbers, R"({"a":1e+300,"b":null,"c":-0.5})");
}
